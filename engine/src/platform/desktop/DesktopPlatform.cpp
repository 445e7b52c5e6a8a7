// The desktop build's platform. Its display kinds are those of the platform folders listed in
// DF_DESKTOP_PLATFORMS (the CMakeLists.txt beside this file), the one place a desktop platform is
// registered; nothing else of the engine changes.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "df/LogManager.h"
#include "df/Platform.h"
#include "platform/sfml/SfmlAudio.h"
#include "platform/sfml/SfmlErrorLog.h"
#include "platform/sfml/WindowBackend.h"
#include "platform/terminal/TerminalDisplay.h"

namespace df {

namespace priv {
/// Every desktop platform's display kinds (made by CMake from DF_DESKTOP_PLATFORMS).
std::vector<DisplayKind> desktopDisplayKinds();
}  // namespace priv

namespace {

// display = terminal started with no terminal at all, as the desktop's menu starts a game: the
// game still shows up, in a window, when there is a display to open one on. Without either, the
// terminal's own error says what is missing.
std::unique_ptr<Backend> makeTerminalOrWindowBackend() {
    std::string why;
    const char* x_display = std::getenv("DISPLAY");
    if (priv::hasTerminal(why) || !x_display || !*x_display) return priv::makeTerminalBackend();
    LogManager::getInstance().writeFrom("DisplayManager",
                                        "No terminal to play in (%s); the game opens a window instead.", why.c_str());
    return priv::makeWindowBackend();
}

// The desktop has both a terminal and a window: its terminal kind falls back to the window.
std::vector<DisplayKind> desktopKinds() {
    std::vector<DisplayKind> kinds = priv::desktopDisplayKinds();
    for (DisplayKind& kind : kinds) {
        if (std::strcmp(kind.name, "terminal") == 0) kind.make = &makeTerminalOrWindowBackend;
    }
    return kinds;
}

}  // namespace

const Platform& linkedPlatform() {
    static const Platform desktop{
        desktopKinds(),
        // Sound and music through SFML for the kinds that name none of their own (the terminal,
        // headless).
        &priv::makeSfmlAudio,
        // SFML writes its errors to sf::err(); they become log lines.
        &priv::SfmlErrorLog::install,
        &priv::SfmlErrorLog::uninstall,
    };
    return desktop;
}

}  // namespace df
