#pragma once

#include <string>

#include "ChildProcess.h"

/// A virtual X server for the tests that need a real window: started on a display number it picks
/// itself, named in DISPLAY while it runs, stopped (and DISPLAY put back) when done. (Scripts and
/// whole programs run under scripts/with-xvfb.sh instead.)
class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer() { stop(); }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    /// Whether an Xvfb program is on PATH.
    static bool installed();

    /// The one server of this test program, started on first use with a 1280 x 1024 screen.
    /// SFML keeps its connection to the display for the life of the process, so the server must
    /// outlive every window: it is stopped only when the program ends. `why` tells why it is not
    /// running, if it is not.
    static XvfbServer& shared(std::string& why);

    /// Starts the server with one screen of `screen` ("1280x1024x24"). Returns false, with the
    /// reason in `why`, when it does not come up.
    bool start(const std::string& screen, std::string& why);
    void stop();

    /// ":N" while running.
    const std::string& display() const { return m_display; }

private:
    ChildProcess m_server;
    std::string m_display;
    std::string m_previous_display;
    bool m_had_display = false;
};

/// Runs xdotool with `arguments` against the current DISPLAY, for at most 20 seconds; returns its
/// exit status and, in `output` when given, what it printed.
int runXdotool(const std::string& arguments, std::string* output = nullptr);

/// Waits for the window titled exactly `title` to appear and gives it the keyboard focus; returns
/// xdotool's exit status.
int focusWindow(const std::string& title);

/// Maps a window over the whole screen and takes it away again, so every window under it is
/// exposed, without moving the keyboard focus. Returns false when the display cannot be reached.
bool coverAndUncoverScreen();
