#pragma once

#include <cstdint>
#include <string>

namespace df {

/// What a game's sound or music can be. A file outside these is refused with one line before it
/// is decoded: a header may declare billions of samples a second or thousands of channels in a
/// few bytes, and the buffers sized from it would take gigabytes.
constexpr unsigned int MIN_SAMPLE_RATE = 8000;    // Hz
constexpr unsigned int MAX_SAMPLE_RATE = 192000;  // Hz
constexpr unsigned int MAX_CHANNELS = 2;
/// The largest music and sound files read (the game's own tracks are 1.4 MB): loading them never
/// holds the first frame for long, and a sparse file of no room on disk is refused unread.
constexpr std::uintmax_t MAX_MUSIC_BYTES = 64 * 1024 * 1024;
constexpr std::uintmax_t MAX_SOUND_BYTES = 16 * 1024 * 1024;

/// What is wrong with a header of `sample_rate` samples a second in `channels` channels ("a
/// sample rate of 4294967295 Hz, outside the 8000 to 192000 Hz a sound may have"), or "".
std::string audioHeaderFault(unsigned int sample_rate, unsigned int channels);

}  // namespace df
