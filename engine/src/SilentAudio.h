#pragma once

#include <memory>

#include "df/AudioBackend.h"

namespace df {

/// Audio that plays nothing: every regular file loads, as a sound or a music, and plays in
/// silence. For programs with no sound of their own (the core's tests, a platform that makes no
/// audio). Its streams have no volume to set: getMusic() is nullptr.
std::unique_ptr<AudioBackend> makeSilentAudio();

}  // namespace df
