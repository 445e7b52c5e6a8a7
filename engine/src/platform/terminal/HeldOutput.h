#pragma once

#include <string>

namespace df::priv {

/// Standard output and error while the game draws on the terminal they lead to: what the program
/// writes to them meanwhile is kept in a file, in the order it was written, and written out on
/// the terminal once the terminal has been given back. Either one that leads elsewhere (a file, a
/// pipe, another terminal) is left alone.
class HeldOutput {
public:
    HeldOutput() = default;
    HeldOutput(const HeldOutput&) = delete;
    HeldOutput& operator=(const HeldOutput&) = delete;

    /// Holds standard output and error where they lead to the terminal open as `tty_fd`. Returns
    /// false, holding nothing, when the file to keep them in cannot be made (why is in `why`).
    bool hold(int tty_fd, std::string& why);

    /// Gives standard output and error back and writes what was kept on standard output. Uses only
    /// calls that are safe in a signal handler; what the C library still buffers is the caller's
    /// to flush first. Does nothing when nothing is held.
    void release();

    bool isHolding() const { return m_kept >= 0; }

private:
    int m_kept = -1;       // the file that keeps the output
    int m_saved_out = -1;  // standard output as it was, while held
    int m_saved_err = -1;  // standard error as it was, while held
};

}  // namespace df::priv
