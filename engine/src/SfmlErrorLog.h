#pragma once

#include <atomic>
#include <mutex>
#include <streambuf>
#include <string>

namespace df {

/// Takes over sf::err() so SFML's own error messages become log lines instead of terminal text.
/// Once SFML reports that no audio device could be opened, that is logged once and the OpenAL
/// error reports that every later audio call would produce are dropped: the game runs silent.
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

    std::mutex m_mutex;  // over the report state below and the log line written
    std::streambuf* m_previous = nullptr;
    std::atomic<bool> m_audio_unavailable{false};
    bool m_in_openal_report = false;
};

} // namespace df
