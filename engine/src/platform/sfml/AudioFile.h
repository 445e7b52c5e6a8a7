#pragma once

#include <string>

namespace df {

/// What is wrong with the sound or music file at `path`, checked before SFML loads it: "no such
/// file", "not a file" (a directory, say, on which SFML's decoders never return), "not a sound
/// file SFML can read", or "cut short: N of the M samples its header promises". Empty when the
/// file is whole. SFML's own complaints are kept out of the log: the caller writes one line.
std::string findAudioFileFault(const std::string& path);

}  // namespace df
