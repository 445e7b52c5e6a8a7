#pragma once

#include <string>
#include <vector>

#include "df/Backend.h"
#include "df/Config.h"
#include "df/Keyboard.h"

namespace df {

class HeadlessBackend;

/// Runs the engine headless for tests and tools: frame time 0, a scripted keyboard and a recorded
/// screen. Construct it, call start(), queue keys, run frames, read what was drawn.
class Harness {
public:
    /// `config_text` is applied over the headless defaults (display headless, frame time 0,
    /// random seed 1, a log file "test-<process id>.log" in the working directory, whose name is
    /// removed as soon as the log is open); the display stays headless whatever the text says. The
    /// log is kept in memory for logText().
    explicit Harness(const std::string& config_text = "");
    /// Shuts the engine down if it was started.
    ~Harness();

    /// Starts the engine. Returns what GameManager::startUp returned.
    int start();
    const Config& getConfig() const { return m_config; }

    /// Keys are due in the input phase of the frame with the given step count; the next frame to
    /// run is nextFrame().
    int nextFrame() const;
    void pressKey(Keyboard::Key key, int frame);
    void releaseKey(Keyboard::Key key, int frame);
    /// A press and its release in the same frame.
    void tapKey(Keyboard::Key key, int frame);
    /// The same, due in the next frame to run.
    void tapKeyNext(Keyboard::Key key) { tapKey(key, nextFrame()); }

    /// Runs `count` frames (no sleeps). Stops early when the game is over.
    void runFrames(int count);

    /// The last complete frame.
    const std::vector<DrawnCell>& frame() const;
    std::vector<std::string> grid() const;
    /// Every draw of the last frame with this character, in draw order.
    std::vector<DrawnCell> cellsWith(char ch) const;

    /// The whole log written so far.
    std::string logText() const;

    HeadlessBackend& backend() const;

private:
    // Keys queued before start() reach the backend once it exists.
    struct PendingEvent {
        int frame;
        WindowEvent event;
    };
    void queue(int frame, const WindowEvent& event);

    Config m_config;
    bool m_started = false;
    std::vector<PendingEvent> m_pending;
};

}  // namespace df
