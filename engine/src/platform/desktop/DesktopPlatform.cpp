// The desktop build's platform: the registration point where the desktop's platform folders meet.
// A desktop platform adds its display kind to the table below and its library to
// DF_DESKTOP_PLATFORMS in the CMakeLists.txt beside this file; nothing else of the engine changes.
#include <cstdlib>
#include <string>

#include "df/LogManager.h"
#include "df/Platform.h"
#include "platform/sfml/SfmlAudio.h"
#include "platform/sfml/SfmlErrorLog.h"
#include "platform/sfml/WindowBackend.h"
#include "platform/terminal/TerminalDisplay.h"

namespace df {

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

}  // namespace

const Platform& linkedPlatform() {
    static const Platform desktop{
        {
            // display = window: an SFML window on the X display (the default).
            {"window", &priv::makeWindowBackend},
            // display = terminal: the terminal the game was started from, through ncurses (a
            // window when there is none).
            {"terminal", &makeTerminalOrWindowBackend},
        },
        // Sound and music through SFML, whatever draws the cells: the terminal plays them too.
        &priv::makeSfmlAudio,
        // SFML writes its errors to sf::err(); they become log lines.
        &priv::SfmlErrorLog::install,
        &priv::SfmlErrorLog::uninstall,
    };
    return desktop;
}

}  // namespace df
