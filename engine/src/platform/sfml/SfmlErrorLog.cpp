#include "platform/sfml/SfmlErrorLog.h"

#include <SFML/System/Err.hpp>

#include "df/LogManager.h"

namespace df::priv {

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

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

bool SfmlErrorLog::audioUnavailable() { return instance().m_audio_unavailable; }

bool SfmlErrorLog::muteThisThread(bool muted) {
    if (sf::err().rdbuf() != &instance()) return false;
    threadLine().muted += muted ? 1 : -1;
    return true;
}

SfmlErrorLog::ThreadLine& SfmlErrorLog::threadLine() {
    thread_local ThreadLine line;
    return line;
}

int SfmlErrorLog::overflow(int ch) {
    if (ch == traits_type::eof()) return 0;
    ThreadLine& line = threadLine();
    if (ch == '\n') {
        emitLine(line);
        return ch;
    }
    if (line.length + 1 == sizeof line.text) emitLine(line);  // a line too long goes in pieces
    line.text[line.length++] = static_cast<char>(ch);
    return ch;
}

int SfmlErrorLog::sync() {
    ThreadLine& line = threadLine();
    if (line.length > 0) emitLine(line);
    return 0;
}

void SfmlErrorLog::emitLine(ThreadLine& line) {
    const std::string text(line.text, line.length);
    line.length = 0;
    if (line.muted > 0) return;
    const std::lock_guard<std::mutex> lock(m_emitting);
    LogManager& log = LogManager::getInstance();

    if (text == "Failed to open the audio device") {
        if (!m_audio_unavailable) log.writeFrom("Audio", "no audio device could be opened; the game runs silent");
        m_audio_unavailable = true;
        return;
    }
    // Without a device every OpenAL call fails with the same multi-line report (a header, the
    // expression, the error, a blank line); they say nothing new.
    if (m_audio_unavailable && startsWith(text, "An internal OpenAL call failed")) {
        line.in_openal_report = true;
        return;
    }
    if (line.in_openal_report) {
        if (text.empty()) line.in_openal_report = false;
        return;
    }
    log.writeFrom("SFML", "%s", text.c_str());
}

}  // namespace df::priv
