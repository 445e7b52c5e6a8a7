#pragma once

#include <memory>

#include "df/AudioBackend.h"

namespace df::priv {

/// The browser's audio: every sound and music is read whole into the page's Web Audio, which
/// plays nothing until the player's first key or click (the page asks for one). The page decodes
/// the compressed forms and the music still arriving; a WAV it does not hold is read here. Without
/// a page (node) the files still load and play in silence.
std::unique_ptr<AudioBackend> makeWebAudio();

}  // namespace df::priv
