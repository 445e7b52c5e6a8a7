#pragma once

#include <chrono>
#include <string>

#include "support/ChildProcess.h"

/// A desktop as a player has one: the test program's virtual X server with a window manager on
/// it, which frames the game's window, gives it the focus and closes it on Alt+F4.
class Desktop {
public:
    /// The one desktop of this test program, started on first use; null, with the reason in
    /// `why`, when it cannot be had.
    static Desktop* shared(std::string& why);

    /// Waits up to `limit` for a window titled exactly `title`; returns its id, or "".
    std::string waitForWindow(const std::string& title, std::chrono::seconds limit) const;
    /// Asks the window manager to give the window the focus, and waits until it has it.
    bool activate(const std::string& window) const;
    /// Presses and releases keys as xdotool names them ("p", "Left", "alt+F4") on the window that
    /// has the focus, as a keyboard would.
    bool pressKeys(const std::string& keys) const;

private:
    bool start(std::string& why);
    ChildProcess m_window_manager;
};
