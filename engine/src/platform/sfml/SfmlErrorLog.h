#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <streambuf>
#include <string>

namespace df::priv {

/// Takes over sf::err() so SFML's own error messages become log lines instead of terminal text.
/// Once SFML reports that no audio device could be opened, that is logged once and the OpenAL
/// error reports that every later audio call would produce are dropped: the game runs silent.
/// SFML's music streams write here from threads of their own, a character at a time, so each
/// thread gathers its own line and lines reach the log one whole line at a time.
class SfmlErrorLog : public std::streambuf {
public:
    /// Routes sf::err() into the engine log (repeat calls do nothing).
    static void install();
    /// Gives sf::err() back its earlier destination.
    static void uninstall();

    /// Whether SFML has reported that no audio device could be opened.
    static bool audioUnavailable();

    /// Drops the lines this thread writes while muted (calls nest); other threads' lines still
    /// arrive. Returns false, doing nothing, when sf::err() does not lead here.
    static bool muteThisThread(bool muted);

protected:
    int overflow(int ch) override;
    int sync() override;

private:
    /// What one thread has written so far. Plain data with nothing to destroy: SFML still writes
    /// while the program's statics go, after the thread's own variables have been destroyed.
    struct ThreadLine {
        char text[512] = {};
        size_t length = 0;
        bool in_openal_report = false;
        int muted = 0;
    };
    static ThreadLine& threadLine();

    static SfmlErrorLog& instance();
    void emitLine(ThreadLine& line);

    std::streambuf* m_previous = nullptr;
    std::mutex m_emitting;
    std::atomic<bool> m_audio_unavailable{false};
};

}  // namespace df::priv
