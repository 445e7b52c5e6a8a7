/*
 * Loads a whole WAV file into memory and walks its chunks to measure peak, RMS and length. The fmt
 * chunk says how samples are laid out, and the first data chunk ends the walk with the figures or
 * an error. A caller checks the error text first, since the numbers stay zero when it is set.
 */
#include "WaveLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int PCM = 1;
constexpr int IEEE_FLOAT = 3;
constexpr int EXTENSIBLE = 0xFFFE;

// Works down from the highest byte, so the bytes 34 12 give 0x1234. The caller must keep at + size
// within the vector.
std::uint32_t readLittle(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// One sample at `at`, scaled to -1 ... 1.
double sampleAt(const std::vector<unsigned char>& bytes, std::size_t at, bool is_float) {
    if (is_float) {
        const std::uint32_t raw = readLittle(bytes, at, 4);
        float value = 0.f;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
    // The cast restores the sign: 0xFFFF becomes -1.
    return static_cast<std::int16_t>(readLittle(bytes, at, 2)) / 32768.0;
}

}  // namespace

WaveLevel measureWave(const std::string& path) {
    WaveLevel level;
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto tagAt = [&bytes](std::size_t at) {
        return std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
    };
    // A file that cannot be opened gives an empty vector and ends here, before tagAt reaches for
    // bytes past the end.
    if (bytes.size() < 12 || tagAt(0) != "RIFF" || tagAt(8) != "WAVE") {
        level.error = "not a WAV file (" + std::to_string(bytes.size()) + " bytes)";
        return level;
    }
    int format = 0;
    int channels = 0;
    std::uint32_t rate = 0;
    int bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string tag = tagAt(at);
        const std::size_t body = at + 8;
        std::size_t size = readLittle(bytes, at + 4, 4);
        if (tag == "fmt " && size >= 16 && body + size <= bytes.size()) {
            format = static_cast<int>(readLittle(bytes, body, 2));
            channels = static_cast<int>(readLittle(bytes, body + 2, 2));
            rate = readLittle(bytes, body + 4, 4);
            bits = static_cast<int>(readLittle(bytes, body + 14, 2));
            // The extensible format keeps the real format code in the first two bytes of its
            // sub-format field, at offset 24, hence at least 26 bytes.
            if (format == EXTENSIBLE && size >= 26) format = static_cast<int>(readLittle(bytes, body + 24, 2));
        } else if (tag == "data") {
            if (size == 0 || body + size > bytes.size()) size = bytes.size() - body;
            const bool is_float = format == IEEE_FLOAT && bits == 32;
            // A data chunk met before fmt finds format 0 and is turned away. What passes has 16 or
            // 32 bits, so width below is 2 or 4.
            if (!(is_float || (format == PCM && bits == 16)) || channels <= 0 || rate == 0) {
                level.error = "samples of format " + std::to_string(format) + ", " + std::to_string(bits) +
                              " bits are not read here";
                return level;
            }
            const std::size_t width = static_cast<std::size_t>(bits / 8);
            const std::size_t count = size / width;
            double sum_of_squares = 0.0;
            for (std::size_t i = 0; i < count; ++i) {
                const double sample = sampleAt(bytes, body + i * width, is_float);
                level.peak = std::max(level.peak, std::fabs(sample));
                sum_of_squares += sample * sample;
            }
            // count spans all channels: 88200 samples in 2 channels at 44100 a second last 1
            // second.
            level.seconds = static_cast<double>(count) / channels / rate;
            level.rms = count ? std::sqrt(sum_of_squares / static_cast<double>(count)) : 0.0;
            return level;
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    level.error = "no fmt and data chunks";
    return level;
}
