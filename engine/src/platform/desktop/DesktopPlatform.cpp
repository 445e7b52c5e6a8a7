// The desktop build's platform: the registration point where the desktop's platform folders meet.
// A desktop platform adds its display kind to the table below and its library to
// DF_DESKTOP_PLATFORMS in the CMakeLists.txt beside this file; nothing else of the engine changes.
#include "df/Platform.h"
#include "platform/sfml/SfmlAudio.h"
#include "platform/sfml/SfmlErrorLog.h"
#include "platform/sfml/WindowBackend.h"

namespace df {

const Platform& linkedPlatform() {
    static const Platform desktop{
        {
            // display = window: an SFML window on the X display (the default).
            {"window", &priv::makeWindowBackend},
        },
        // Sound and music through SFML, whatever draws the cells.
        &priv::makeSfmlAudio,
        // SFML writes its errors to sf::err(); they become log lines.
        &priv::SfmlErrorLog::install,
        &priv::SfmlErrorLog::uninstall,
    };
    return desktop;
}

}  // namespace df
