#pragma once

#include <memory>

#include "df/AudioBackend.h"

namespace df::priv {

/// The desktop's audio: SFML over OpenAL. The device is opened with the first sound or music and
/// held until the audio is destroyed (the resource manager's shut-down); without one, files still
/// load and nothing plays.
std::unique_ptr<AudioBackend> makeSfmlAudio();

}  // namespace df::priv
