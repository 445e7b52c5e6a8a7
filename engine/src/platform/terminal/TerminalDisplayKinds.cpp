// The display kinds the terminal platform brings to the desktop build (see desktop/CMakeLists.txt).
#include <vector>

#include "df/Platform.h"
#include "platform/terminal/TerminalDisplay.h"

namespace df::priv {

std::vector<DisplayKind> terminalDisplayKinds() {
    // display = terminal: the terminal the game was started from, through ncurses. It names no
    // audio of its own: the desktop's sound plays beside it.
    return {{"terminal", &makeTerminalBackend}};
}

}  // namespace df::priv
