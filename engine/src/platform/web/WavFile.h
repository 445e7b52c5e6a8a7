#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace df::priv {

/// A sound file's samples, read whole: the browser plays them from memory.
struct WavFile {
    int channels = 0;
    int sample_rate = 0;
    std::vector<std::int16_t> samples;  // interleaved, 16-bit whatever the file holds

    /// Reads the PCM WAV file at `path` (8 or 16 bits a sample). Returns "" or what is wrong, in
    /// the words the desktop build uses: "not a file", "not a sound file SFML can read", or
    /// "cut short: N of the M samples its header promises".
    std::string load(const std::string& path);
};

}  // namespace df::priv
