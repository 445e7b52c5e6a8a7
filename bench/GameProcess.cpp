#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace {

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int runXdotool(const std::string& arguments) {
    // xdotool's --sync waits for ever when a window never comes; timeout ends that.
    const int status = std::system(("timeout 10 xdotool " + arguments + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

GameProcess::GameProcess(const std::string& program, const std::string& config_text, const std::string& title)
    : m_program(program), m_title(title) {
    char pattern[] = "/tmp/delvix-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    m_dir = made ? made : "/tmp";
    m_log_path = m_dir + "/delvix.log";
    m_config_path = m_dir + "/df-config.txt";
    std::ofstream config(m_config_path);
    config << "window_title = " << title << "\n" << config_text;
}

GameProcess::~GameProcess() {
    stop();
    if (m_dir != "/tmp") {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
}

bool GameProcess::start() {
    std::vector<std::string> environment = {"DRAGONFLY_CONFIG=" + m_config_path, "DRAGONFLY_LOG=" + m_log_path,
                                            "ALSOFT_DRIVERS=null"};
    for (char** entry = environ; *entry; ++entry) {
        const std::string line = *entry;
        const std::string name = line.substr(0, line.find('='));
        if (name != "DRAGONFLY_CONFIG" && name != "DRAGONFLY_LOG" && name != "ALSOFT_DRIVERS")
            environment.push_back(line);
    }
    std::vector<char*> envp;
    for (std::string& line : environment) envp.push_back(line.data());
    envp.push_back(nullptr);
    std::string program = m_program;
    char* argv[] = {program.data(), nullptr};

    // The game prints a line per finished run; the table of the benchmarks stays clean.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    m_started_at_ms = nowMs();
    const int spawned = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) m_pid = -1;
    return spawned == 0;
}

bool GameProcess::logHas(const std::string& text) const {
    std::ifstream log(m_log_path);
    std::stringstream content;
    content << log.rdbuf();
    return content.str().find(text) != std::string::npos;
}

std::string GameProcess::screenText(int timeout_ms) {
    if (!tapKey("F12")) return "";
    // The log line comes once both files are written.
    const double from = nowMs();
    while (!logHas("screenshot saved as")) {
        if (nowMs() - from > timeout_ms) return "";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (const auto& entry : std::filesystem::directory_iterator(m_dir)) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream dump(entry.path());
        std::stringstream content;
        content << dump.rdbuf();
        return content.str();
    }
    return "";
}

double GameProcess::waitForFirstFrame(int timeout_ms) {
    while (m_pid > 0 && nowMs() - m_started_at_ms < timeout_ms) {
        if (logHas("First frame shown")) return nowMs() - m_started_at_ms;
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

bool GameProcess::focus() { return runXdotool("search --sync --name '^" + m_title + "$' windowfocus --sync") == 0; }

bool GameProcess::tapKey(const std::string& key) { return runXdotool("key " + key) == 0; }

double GameProcess::waitForExit(int timeout_ms) {
    const double from = nowMs();
    while (m_pid > 0 && nowMs() - from < timeout_ms) {
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            return nowMs() - from;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

void GameProcess::stop() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}
