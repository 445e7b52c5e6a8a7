/*
 * Starts a board and a PostgreSQL server for tests and holds the caller until they can be used.
 * The board is told to choose its own port, and its output file is read again and again until the
 * address it listens on appears there. The database goes through a fixed chain: find the tools,
 * make a folder, initdb, pg_ctl, createdb, each tool run to its end by runTool, and the first
 * failure stops the chain with a reason. The destructor undoes as much as was reached, going by
 * m_started and m_folder. An address is of use only after its start has returned true.
 */
#include "support/BoardProcess.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The socket's port number: with no TCP listening it only names the socket file.
constexpr int POSTGRES_PORT = 5432;

}  // namespace

bool BoardProcess::start(const std::string& board, const std::string& db, const std::vector<std::string>& extra,
                         const std::string& folder, std::string& why) {
    fs::create_directories(folder);
    const std::string output = (fs::path(folder) / "board.out").string();
    ChildLaunch launch;
    // Port 0 lets the system pick a free port, so boards can run side by side; the one picked is
    // read from the output below.
    launch.arguments = {board, "--listen", "127.0.0.1:0", "--db", db, "--work", folder};
    launch.arguments.insert(launch.arguments.end(), extra.begin(), extra.end());
    launch.output_file = output;
    launch.error_file = (fs::path(folder) / "board.err").string();
    if (!m_process.start(launch, why)) return false;
    static const std::string LISTENING = "listening on http://127.0.0.1:";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string said = readAll(output);
        const std::size_t at = said.find(LISTENING);
        // The slash after the port must be there too, or a line caught half written could give 41
        // for 41873.
        const std::size_t end = at == std::string::npos ? at : said.find('/', at + LISTENING.size());
        if (end != std::string::npos) {
            m_port = std::stoi(said.substr(at + LISTENING.size(), end - at - LISTENING.size()));
            return true;
        }
        // A board that has ended will say no more, so the wait stops early; running also records
        // the status that describeEnd tells below.
        if (!m_process.running()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    why = "delvix-board did not start listening (" + m_process.describeEnd() + "): " + readAll(output) +
          readAll(launch.error_file);
    return false;
}

PostgresServer::~PostgresServer() {
    if (m_started) {
        std::string ignored;
        // Immediate mode skips an orderly shutdown, as the data is thrown away next; -w waits for
        // the server to be gone before its folder is removed.
        runTool({m_bin + "/pg_ctl", "-D", m_folder + "/data", "-m", "immediate", "-w", "stop"}, ignored);
    }
    // Given an error code, remove_all reports a failed removal without throwing, which in a
    // destructor would end the program.
    std::error_code ignored;
    if (!m_folder.empty()) fs::remove_all(m_folder, ignored);
}

bool PostgresServer::runTool(const std::vector<std::string>& arguments, std::string& why) {
    ChildLaunch launch;
    if (m_as_nobody) launch.arguments = {"runuser", "-u", "nobody", "--"};
    launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
    launch.directory = m_folder;
    launch.output_file = m_folder + "/tool.out";
    launch.error_file = m_folder + "/tool.err";
    // initdb takes the cluster's locale from the environment, and it has to fit the UTF8 encoding
    // asked for.
    launch.environment["LC_ALL"] = "C.UTF-8";
    ChildProcess tool;
    if (!tool.start(launch, why)) return false;
    if (!tool.waitForExit(std::chrono::seconds(120)) || tool.exitStatus() != 0) {
        why = arguments[0] + " failed (" + tool.describeEnd() + "): " + readAll(launch.output_file) +
              readAll(launch.error_file);
        return false;
    }
    return true;
}

bool PostgresServer::start(std::string& why) {
    for (const char* version : {"17", "16", "15", "14", "13"}) {
        const std::string bin = std::string("/usr/lib/postgresql/") + version + "/bin";
        if (fs::exists(bin + "/initdb")) {
            m_bin = bin;
            break;
        }
    }
    if (m_bin.empty()) {
        why = "PostgreSQL is not installed (scripts/install-deps.sh board installs it)";
        return false;
    }
    m_as_nobody = geteuid() == 0;
    if (m_as_nobody && !fs::exists("/usr/sbin/runuser") && !fs::exists("/sbin/runuser")) {
        why = "running as root without runuser, PostgreSQL cannot be started as another user";
        return false;
    }
    std::string folder_template = (fs::temp_directory_path() / "delvix-pg-XXXXXX").string();
    if (mkdtemp(folder_template.data()) == nullptr) {
        why = "no temporary folder for PostgreSQL";
        return false;
    }
    // Kept only once mkdtemp has made the folder and filled in the X's, since the destructor
    // removes whatever folder is named here.
    m_folder = folder_template;
    // The cluster's user owns its folder, which must be reachable to it.
    if (m_as_nobody && (chown(m_folder.c_str(), 65534, 65534) != 0 || chmod(m_folder.c_str(), 0755) != 0)) {
        why = "cannot give " + m_folder + " to nobody";
        return false;
    }
    if (!runTool(
            {m_bin + "/initdb", "-D", m_folder + "/data", "-U", "board", "--auth=trust", "-E", "UTF8", "--no-sync"},
            why)) {
        return false;
    }
    const std::string options = "-k " + m_folder + " -c listen_addresses='' -p " + std::to_string(POSTGRES_PORT) +
                                " -c fsync=off -c max_connections=200";
    if (!runTool({m_bin + "/pg_ctl", "-D", m_folder + "/data", "-l", m_folder + "/postgres.log", "-o", options, "-w",
                  "start"},
                 why)) {
        return false;
    }
    // Set before createdb runs, so the destructor stops the server even when that last step fails.
    m_started = true;
    return runTool({m_bin + "/createdb", "-h", m_folder, "-p", std::to_string(POSTGRES_PORT), "-U", "board", "board"},
                   why);
}

std::string PostgresServer::address() const {
    return "postgresql:///board?host=" + m_folder + "&port=" + std::to_string(POSTGRES_PORT) + "&user=board";
}
