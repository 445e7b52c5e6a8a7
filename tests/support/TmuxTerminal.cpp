/*
 * Drives a terminal by running one short-lived tmux client per request against a private server,
 * which keeps the window alive between requests. Everything passes through tmux(), which waits for
 * the client to end and hands back its output from a file in the test's directory. start() must
 * succeed before keys, screens or the pane's process mean anything, and it sets the flag that lets
 * kill() end the server.
 */
#include "support/TmuxTerminal.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/ChildProcess.h"
#include "support/TextFile.h"

namespace fs = std::filesystem;

namespace {

// A server name of this process's own: tmux keeps its socket under /tmp/tmux-<uid>/, where a path
// inside a test's deep directory could be too long for a socket.
std::string serverName() {
    // The counter keeps apart several terminals in one process: with process 4321 the names are
    // delvix-test-4321-1, then delvix-test-4321-2.
    static int made = 0;
    return "delvix-test-" + std::to_string(getpid()) + "-" + std::to_string(++made);
}

}  // namespace

TmuxTerminal::TmuxTerminal(const std::string& directory) : m_directory(directory), m_server(serverName()) {
    // No status line: the whole window is the terminal. No user settings of the machine's.
    std::ofstream(fs::path(directory) / "tmux.conf") << "set -g status off\n"
                                                        "set -g default-terminal screen\n";
}

TmuxTerminal::~TmuxTerminal() { kill(); }

bool TmuxTerminal::start(int columns, int rows, const std::string& command, std::string& why) {
    // The session is detached, so no client lends it a size and -x and -y must give it. The
    // settings file is passed only here because tmux reads it when the server starts.
    if (!tmux({"-f", (fs::path(m_directory) / "tmux.conf").string(), "new-session", "-d", "-s", "game", "-x",
               std::to_string(columns), "-y", std::to_string(rows), "/bin/sh", "-c", command})) {
        why = "tmux could not open a window";
        return false;
    }
    m_running = true;
    return true;
}

bool TmuxTerminal::sendKeys(const std::vector<std::string>& keys) {
    // Each key is a client of its own, run to its end before the next, which keeps the order. The
    // first failure leaves the remaining keys untyped.
    for (const std::string& key : keys)
        if (!tmux({"send-keys", "-t", "game", key})) return false;
    return true;
}

bool TmuxTerminal::resize(int columns, int rows) {
    return tmux({"resize-window", "-t", "game", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TmuxTerminal::screen() {
    std::string text;
    tmux({"capture-pane", "-p", "-t", "game"}, &text);
    return text;
}

std::string TmuxTerminal::screenWithColours() {
    std::string text;
    tmux({"capture-pane", "-p", "-e", "-t", "game"}, &text);
    return text;
}

bool TmuxTerminal::waitForScreen(const std::function<bool(const std::string&)>& condition, std::chrono::seconds limit) {
    const auto give_up = std::chrono::steady_clock::now() + limit;
    // The screen is looked at before the clock, so even a limit of zero gets one look.
    while (!condition(screen())) {
        if (std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

pid_t TmuxTerminal::panePid() {
    std::string text;
    if (!tmux({"display-message", "-p", "-t", "game", "#{pane_pid}"}, &text)) return -1;
    try {
        // stol stops at the newline after the number and throws when there is no number, which
        // becomes -1.
        return static_cast<pid_t>(std::stol(text));
    } catch (const std::exception&) {
        return -1;
    }
}

void TmuxTerminal::kill() {
    // The destructor calls this again after an explicit kill, and the flag makes that second call
    // do nothing.
    if (!m_running) return;
    tmux({"kill-server"});
    m_running = false;
}

bool TmuxTerminal::killPane() { return tmux({"kill-pane", "-t", "game"}); }

bool TmuxTerminal::tmux(const std::vector<std::string>& arguments, std::string* output) {
    ChildLaunch launch;
    launch.arguments = {"tmux", "-L", m_server};
    launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
    const std::string output_file = (fs::path(m_directory) / "tmux-output.txt").string();
    launch.output_file = output_file;
    launch.error_file = (fs::path(m_directory) / "tmux-errors.txt").string();
    ChildProcess client;
    std::string why;
    if (!client.start(launch, why) || !client.waitForExit(std::chrono::seconds(30))) return false;
    if (output) *output = readFileText(output_file);
    return client.exitStatus() == 0;
}

std::vector<pid_t> childrenOf(pid_t pid) {
    std::vector<pid_t> children;
    // The kernel writes the numbers separated by blanks, so "812 815 " gives 812 and 815. For a
    // process that is gone the text is empty, and so is the list.
    std::istringstream list(
        readFileText("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children"));
    for (pid_t child = 0; list >> child;) children.push_back(child);
    return children;
}
