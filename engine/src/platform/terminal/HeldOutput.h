#pragma once

#include <string>

namespace df::priv {

/// Standard output and error while the game draws on the terminal: what the program writes to
/// them meanwhile is kept in a file, in the order it was written, and written out once the
/// terminal has been given back. A stream is held when it leads to the terminal, and when it is a
/// pipe: a pipe may lead back to the terminal (`delvix | cat`, `delvix | tee FILE`), where its
/// lines would land in the picture and go with it. A stream to a file (or any other device) is
/// left alone and takes its lines at once.
class HeldOutput {
public:
    HeldOutput() = default;
    HeldOutput(const HeldOutput&) = delete;
    HeldOutput& operator=(const HeldOutput&) = delete;

    /// Holds standard output and error where they lead to the terminal open as `tty_fd`, or to a
    /// pipe. Returns false, holding nothing, when a file to keep them in cannot be made (why is
    /// in `why`).
    bool hold(int tty_fd, std::string& why);

    /// Gives standard output and error back and writes what was kept for each to it (what both
    /// sent to one place goes there in the order it came). Uses only calls that are safe in a
    /// signal handler; what the C library still buffers is the caller's to flush first. Does
    /// nothing when nothing is held. Returns 0, or the errno of a write that failed (a pipe whose
    /// reader has gone: what was kept for it is lost).
    int release();

    bool isHolding() const { return m_out.kept >= 0 || m_err.kept >= 0; }

private:
    /// One standard stream while held: where it led, and the file that keeps its output.
    struct Stream {
        int saved = -1;
        int kept = -1;
    };

    /// Puts both streams back as they were and closes the files that kept them.
    void giveBackStreams();

    Stream m_out;
    Stream m_err;  // its `kept` is m_out's when both lead to one place
};

}  // namespace df::priv
