#include "SfmlErrorLog.h"

#include <SFML/System/Err.hpp>

#include <utility>

#include "df/LogManager.h"

namespace df {

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

SfmlErrorLog& SfmlErrorLog::instance() {
    // Never destroyed: sf::err() may still point here while the program exits.
    static SfmlErrorLog* log = new SfmlErrorLog;
    return *log;
}

void SfmlErrorLog::install() {
    SfmlErrorLog& log = instance();
    if (sf::err().rdbuf() == &log) return;
    log.m_previous = sf::err().rdbuf(&log);
}

void SfmlErrorLog::uninstall() {
    SfmlErrorLog& log = instance();
    if (sf::err().rdbuf() != &log) return;
    sf::err().flush();
    sf::err().rdbuf(log.m_previous);
}

bool SfmlErrorLog::audioUnavailable() {
    SfmlErrorLog& log = instance();
    const std::lock_guard<std::mutex> hold(log.m_lock);
    return log.m_audio_unavailable;
}

namespace {

// A music streams from a thread of its own, and SFML reports its failures from there: each thread
// gathers its own line, so two reports never mix into one.
std::string& lineOfThisThread() {
    thread_local std::string line;
    return line;
}

} // namespace

int SfmlErrorLog::overflow(int ch) {
    if (ch == traits_type::eof()) return 0;
    std::string& line = lineOfThisThread();
    if (ch == '\n') {
        emitLine(std::exchange(line, std::string()));
    } else {
        line += static_cast<char>(ch);
    }
    return ch;
}

int SfmlErrorLog::sync() {
    std::string& line = lineOfThisThread();
    if (!line.empty()) emitLine(std::exchange(line, std::string()));
    return 0;
}

void SfmlErrorLog::emitLine(const std::string& line) {
    const std::lock_guard<std::mutex> hold(m_lock);
    LogManager& log = LogManager::getInstance();

    if (line == "Failed to open the audio device") {
        if (!m_audio_unavailable) log.writeLog("Audio: no audio device could be opened; the game runs silent");
        m_audio_unavailable = true;
        return;
    }
    // Without a device every OpenAL call fails with the same multi-line report (a header, the
    // expression, the error, a blank line); they say nothing new.
    if (m_audio_unavailable && startsWith(line, "An internal OpenAL call failed")) {
        m_in_openal_report = true;
        return;
    }
    if (m_in_openal_report) {
        if (line.empty()) m_in_openal_report = false;
        return;
    }
    log.writeLog("SFML: %s", line.c_str());
}

} // namespace df
