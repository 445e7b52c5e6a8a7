#include "SfmlErrorLog.h"

#include <SFML/System/Err.hpp>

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

int SfmlErrorLog::overflow(int ch) {
    if (ch == traits_type::eof()) return 0;
    const std::lock_guard<std::mutex> hold(m_lock);
    if (ch == '\n') {
        emitLine();
    } else {
        m_line += static_cast<char>(ch);
    }
    return ch;
}

int SfmlErrorLog::sync() {
    const std::lock_guard<std::mutex> hold(m_lock);
    if (!m_line.empty()) emitLine();
    return 0;
}

void SfmlErrorLog::emitLine() {
    const std::string line = m_line;
    m_line.clear();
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
