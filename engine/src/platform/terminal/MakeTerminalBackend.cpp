/*
 * Builds a backend for the named terminal device, which stays unopened until open().
 */
#include "df/TerminalBackend.h"
#include "platform/terminal/TerminalBackend.h"

namespace df {

std::unique_ptr<Backend> makeTerminalBackend(const std::string& device) {
    return std::make_unique<TerminalBackend>(device);
}

}  // namespace df
