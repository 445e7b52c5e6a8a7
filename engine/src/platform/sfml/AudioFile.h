#pragma once

#include <string>

#include "df/Result.h"

namespace df::priv {

/// Whether the sound or music at `path` (a regular file) is whole, checked before SFML loads it;
/// the reasons are "not a sound file SFML can read", a header outside what a game's sound can be
/// (AudioLimits.h) and "cut short: N of the M samples its header promises". SFML's own complaints are kept out of the
/// log: the caller writes one line.
Result checkAudioFile(const std::string& path);

}  // namespace df::priv
