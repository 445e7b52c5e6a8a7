#include "platform/terminal/TerminalRestore.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "df/StopSignals.h"
#include "platform/terminal/HeldOutput.h"

namespace df::priv {
namespace {

// Plain storage, read by a signal handler: nothing here allocates or locks.
struct ArmedTerminal {
    volatile std::sig_atomic_t armed = 0;
    int fd = -1;
    termios mode{};
    char reset[512] = {};
    std::size_t reset_length = 0;
    HeldOutput* held = nullptr;
};

ArmedTerminal armed_terminal;

void restoreAtExit() {
    // exit() flushes the C library's buffers only after this handler: the held lines go first.
    std::fflush(stdout);
    std::fflush(stderr);
    restoreTerminalNow();
}

}  // namespace

void armTerminalRestore(int tty_fd, const termios& found_mode, const std::string& reset_bytes, HeldOutput* held) {
    static const bool registered = std::atexit(restoreAtExit) == 0;
    (void)registered;
    // A second Ctrl+C ends the process from inside the signal handler: the terminal comes back there.
    if (!armed_terminal.armed) StopSignals::addEmergencyRestore(&restoreTerminalNow);
    armed_terminal.armed = 0;
    armed_terminal.fd = tty_fd;
    armed_terminal.mode = found_mode;
    armed_terminal.reset_length = std::min(reset_bytes.size(), sizeof armed_terminal.reset);
    std::memcpy(armed_terminal.reset, reset_bytes.data(), armed_terminal.reset_length);
    armed_terminal.held = held;
    armed_terminal.armed = 1;
}

void disarmTerminalRestore() {
    if (armed_terminal.armed) StopSignals::removeEmergencyRestore(&restoreTerminalNow);
    armed_terminal.armed = 0;
}

void restoreTerminalNow() {
    if (!armed_terminal.armed) return;
    armed_terminal.armed = 0;
    const char* bytes = armed_terminal.reset;
    std::size_t left = armed_terminal.reset_length;
    while (left > 0) {
        const ssize_t written = write(armed_terminal.fd, bytes, left);
        if (written <= 0) break;  // a terminal that is gone takes nothing more
        bytes += written;
        left -= static_cast<std::size_t>(written);
    }
    tcsetattr(armed_terminal.fd, TCSADRAIN, &armed_terminal.mode);
    if (armed_terminal.held) armed_terminal.held->release();
}

}  // namespace df::priv
