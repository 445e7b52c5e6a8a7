#include "GameProcess.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/TextFile.h"
#include "support/XvfbServer.h"

namespace {

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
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
    m_game.stop();
    if (m_dir != "/tmp") {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
}

bool GameProcess::start() {
    ChildLaunch launch;
    launch.arguments = {m_program};
    launch.environment = {
        {"DRAGONFLY_CONFIG", m_config_path}, {"DRAGONFLY_LOG", m_log_path}, {"ALSOFT_DRIVERS", "null"}};
    // The game prints a line per finished run; the table of the benchmarks stays clean.
    launch.output_file = "/dev/null";
    launch.error_file = "/dev/null";
    m_started_at_ms = nowMs();
    std::string why;
    return m_game.start(launch, why);
}

bool GameProcess::logHas(const std::string& text) const {
    return readFileText(m_log_path).find(text) != std::string::npos;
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
        if (entry.path().extension() == ".txt") return readFileText(entry.path().string());
    }
    return "";
}

double GameProcess::waitForFirstFrame(int timeout_ms) {
    while (m_game.running() && nowMs() - m_started_at_ms < timeout_ms) {
        if (logHas("First frame shown")) return nowMs() - m_started_at_ms;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

bool GameProcess::focus() { return focusWindow(m_title) == 0; }

bool GameProcess::tapKey(const std::string& key) { return runXdotool("key " + key) == 0; }

double GameProcess::waitForExit(int timeout_ms) {
    const double from = nowMs();
    if (!m_game.waitForExit(std::chrono::milliseconds(timeout_ms))) return -1;
    return nowMs() - from;
}
