#pragma once

#include <mutex>
#include <streambuf>
#include <string>

namespace df {

/// Takes over sf::err() so SFML's own error messages become log lines instead of terminal text.
/// Once SFML reports that no audio device could be opened, that is logged once and the OpenAL
/// error reports that every later audio call would produce are dropped: the game runs silent.
/// SFML's audio streams write here from their own threads, so every line is taken under a lock.
class SfmlErrorLog : public std::streambuf {
public:
    /// Routes sf::err() into the engine log (repeat calls do nothing).
    static void install();
    /// Gives sf::err() back its earlier destination.
    static void uninstall();

    /// Whether SFML has reported that no audio device could be opened.
    static bool audioUnavailable();

protected:
    int overflow(int ch) override;
    int sync() override;

private:
    static SfmlErrorLog& instance();
    /// Logs one whole line of SFML's; lines from different threads are logged one at a time.
    void emitLine(const std::string& line);

    std::mutex m_lock;  // guards everything below, and the log line being written
    std::streambuf* m_previous = nullptr;
    bool m_audio_unavailable = false;
    bool m_in_openal_report = false;
};

} // namespace df
