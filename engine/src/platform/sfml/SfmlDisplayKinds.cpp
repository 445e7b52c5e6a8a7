// The display kinds the SFML platform brings to the desktop build (see desktop/CMakeLists.txt).
#include <vector>

#include "df/Platform.h"
#include "platform/sfml/SfmlAudio.h"
#include "platform/sfml/WindowBackend.h"

namespace df::priv {

std::vector<DisplayKind> sfmlDisplayKinds() {
    // display = window: an SFML window on the X display (the default), SFML's sound.
    return {{"window", &makeWindowBackend, &makeSfmlAudio}};
}

}  // namespace df::priv
