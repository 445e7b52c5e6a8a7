#include "platform/terminal/TerminalDisplay.h"

#include "platform/terminal/TerminalBackend.h"

namespace df::priv {

std::unique_ptr<Backend> makeTerminalBackend() { return std::make_unique<TerminalBackend>("/dev/tty"); }

}  // namespace df::priv
