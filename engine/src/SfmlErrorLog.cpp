#include "df/SfmlErrorLog.h"

#include <streambuf>
#include <string>

#include <SFML/System/Err.hpp>

#include "df/LogManager.h"

namespace df {
namespace {

/// Collects characters and writes each finished line to the log.
class LogLineBuffer : public std::streambuf {
protected:
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        if (traits_type::to_char_type(ch) == '\n') {
            flushLine();
        } else {
            m_line += traits_type::to_char_type(ch);
        }
        return ch;
    }

    int sync() override {
        flushLine();
        return 0;
    }

private:
    void flushLine() {
        if (m_line.empty()) return;
        LogManager::getInstance().writeLog("SFML: %s", m_line.c_str());
        m_line.clear();
    }

    std::string m_line;
};

} // namespace

void routeSfmlErrorsToLog() {
    // Never destroyed: SFML may still report errors while the program's statics are torn down.
    static LogLineBuffer* const buffer = new LogLineBuffer;
    sf::err().rdbuf(buffer);
}

} // namespace df
