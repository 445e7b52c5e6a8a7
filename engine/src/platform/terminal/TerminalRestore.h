#pragma once

#include <termios.h>

#include <string>

namespace df::priv {

class HeldOutput;

// What gives the terminal back when the game ends without closing its terminal display: at exit
// (the game's fatal conditions call exit) and on a way out that skips the shut-down, such as a
// second stop signal (restoreTerminalNow is one of StopSignals' emergency restore hooks while
// armed). The terminal display arms it once it has taken the terminal and disarms it once it has
// given the terminal back itself.

/// Remembers the terminal open as `tty_fd`, the mode it was found in, the bytes that undo what
/// drawing did to it (attributes, cursor, keypad, alternate screen) and the output held meanwhile.
void armTerminalRestore(int tty_fd, const termios& found_mode, const std::string& reset_bytes, HeldOutput* held);

/// Forgets it: the terminal has been given back.
void disarmTerminalRestore();

/// Gives the armed terminal back at once: sends the reset bytes, puts back the mode it was found
/// in and lets the held output out. Safe in a signal handler; does nothing unless armed, and acts
/// once.
void restoreTerminalNow();

}  // namespace df::priv
