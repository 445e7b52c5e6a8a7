#include "platform/terminal/TerminalDisplay.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/terminal/TerminalBackend.h"

namespace df::priv {

namespace {

// The terminal of the process: where the game draws, wherever standard output goes.
constexpr const char* TERMINAL_DEVICE = "/dev/tty";

}  // namespace

std::unique_ptr<Backend> makeTerminalBackend() { return std::make_unique<TerminalBackend>(TERMINAL_DEVICE); }

bool hasTerminal(std::string& why) {
    // O_NOCTTY: asking must not make a terminal the game's own.
    const int fd = ::open(TERMINAL_DEVICE, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("'") + TERMINAL_DEVICE + "': " + std::strerror(errno);
        return false;
    }
    const bool terminal = isatty(fd) == 1;
    ::close(fd);
    if (!terminal) why = std::string("'") + TERMINAL_DEVICE + "' is not a terminal";
    return terminal;
}

}  // namespace df::priv
