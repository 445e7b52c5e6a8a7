// The platform of programs that draw nothing and play nothing: the core's own tests. It offers no
// display kind but the core's "headless" and audio that loads every file and plays in silence.
#include "SilentAudio.h"
#include "df/Platform.h"

namespace df {

const Platform& linkedPlatform() {
    static const Platform headless{{}, &makeSilentAudio, nullptr, nullptr};
    return headless;
}

}  // namespace df
