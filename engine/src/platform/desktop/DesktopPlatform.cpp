// The desktop build's platform: the registration point where the desktop's platform folders meet.
// A desktop platform adds its display kind (its name, its backend and its audio) to the table
// below and its library to DF_DESKTOP_PLATFORMS in the CMakeLists.txt beside this file; nothing
// else of the engine changes.
#include "df/Platform.h"
#include "platform/sfml/SfmlAudio.h"
#include "platform/sfml/SfmlErrorLog.h"
#include "platform/sfml/WindowBackend.h"
#include "platform/terminal/TerminalDisplay.h"

namespace df {

const Platform& linkedPlatform() {
    static const Platform desktop{
        {
            // display = window: an SFML window on the X display (the default), SFML's sound.
            {"window", &priv::makeWindowBackend, &priv::makeSfmlAudio},
            // display = terminal: the terminal the game was started from, through ncurses, and
            // the desktop's SFML sound beside it.
            {"terminal", &priv::makeTerminalBackend, &priv::makeSfmlAudio},
        },
        // Sound and music through SFML for the kinds that name none (headless).
        &priv::makeSfmlAudio,
        // SFML writes its errors to sf::err(); they become log lines.
        &priv::SfmlErrorLog::install,
        &priv::SfmlErrorLog::uninstall,
    };
    return desktop;
}

}  // namespace df
