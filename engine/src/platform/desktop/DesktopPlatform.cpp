// The desktop build's platform. Its display kinds are those of the platform folders listed in
// DF_DESKTOP_PLATFORMS (the CMakeLists.txt beside this file), the one place a desktop platform is
// registered; nothing else of the engine changes.
#include <vector>

#include "df/Platform.h"
#include "platform/sfml/SfmlAudio.h"
#include "platform/sfml/SfmlErrorLog.h"

namespace df {

namespace priv {
/// Every desktop platform's display kinds (made by CMake from DF_DESKTOP_PLATFORMS).
std::vector<DisplayKind> desktopDisplayKinds();
}  // namespace priv

const Platform& linkedPlatform() {
    static const Platform desktop{
        priv::desktopDisplayKinds(),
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
