/*
 * Runs the game as a child process, times it on the steady clock and works it from outside: keys
 * go in through xdotool, and progress is read back by polling the log's text. start() comes first,
 * as waitForFirstFrame() measures from the moment it records. focus() belongs before the key
 * calls, which name no window and so reach whichever has the focus. Waits that fail give -1, and a
 * failed screenshot gives an empty string.
 */
#include "GameProcess.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/TextFile.h"
#include "support/XvfbServer.h"

namespace {

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

GameProcess::GameProcess(const std::string& program, const std::string& config_text, const std::string& title)
    : m_title(title), m_run("bench", "window_title = " + title + "\n" + config_text) {
    GameRun::setPlace({program, "", nullptr});
}

bool GameProcess::start() {
    // Taken before the launch, so the cost of starting the process counts towards the first frame.
    m_started_at_ms = nowMs();
    std::string why;
    return m_run.start({{"ALSOFT_DRIVERS", "null"}}, why);
}

bool GameProcess::logHas(const std::string& text) const { return m_run.logText().find(text) != std::string::npos; }

std::string GameProcess::screenText(int timeout_ms) {
    if (!tapKey("F12")) return "";
    // The log line comes once both files are written.
    const double from = nowMs();
    // Each pass searches the whole log, so a line left by an earlier screenshot would end the wait
    // at once.
    while (!logHas("screenshot saved as")) {
        if (nowMs() - from > timeout_ms) return "";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (const auto& entry : std::filesystem::directory_iterator(m_run.folder())) {
        // The run's folder holds its settings and output too: the dump is the screenshot's.
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can only match at the start of the name, which makes
        // this a prefix test.
        if (name.rfind("screenshot-", 0) == 0 && entry.path().extension() == ".txt")
            return readFileText(entry.path().string());
    }
    return "";
}

double GameProcess::waitForFirstFrame(int timeout_ms) {
    while (m_run.process().running() && nowMs() - m_started_at_ms < timeout_ms) {
        if (logHas("First frame shown")) return nowMs() - m_started_at_ms;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

bool GameProcess::focus() { return focusWindow(m_title) == 0; }

bool GameProcess::tapKey(const std::string& key) { return runXdotool("key " + key) == 0; }

double GameProcess::waitForExit(int timeout_ms) {
    const double from = nowMs();
    if (!m_run.waitForExit(std::chrono::milliseconds(timeout_ms))) return -1;
    return nowMs() - from;
}
