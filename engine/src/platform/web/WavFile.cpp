/*
 * Loads a WAV file into memory and turns its samples into signed 16-bit values. After the
 * RIFF/WAVE check, load walks the chunks: "fmt " sets the sample width, channel count and rate,
 * and "data" is converted with them and ends the walk, so "fmt " has to come first. Chunks with
 * other ids are stepped over. The result is a text, empty on success.
 */
#include "WavFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AudioLimits.h"

namespace df::priv {

namespace {

// Works from the highest byte down: the bytes 44 AC (hex) at width 2 give 0xAC44, or 44100.
// Nothing here checks the range, so the caller must know that `width` bytes exist at `at`.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

const char* const NOT_AUDIO = "not a sound file SFML can read";

}  // namespace

std::string WavFile::load(const std::string& path) {
    std::error_code error;
    // A directory in its place would read as nothing at all.
    if (!std::filesystem::is_regular_file(path, error)) return "not a file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "not a file";
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return NOT_AUDIO;

    int bits = 0;
    // Chunks follow one another, each an id and a length, padded to an even length.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t length = littleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            // Both the declared length and the bytes really present must cover the 16 read below;
            // a longer chunk is accepted and its rest ignored.
            if (length < 16 || body + 16 > bytes.size()) return NOT_AUDIO;
            const std::uint32_t format = littleEndian(bytes, body, 2);
            const std::uint32_t declared_channels = littleEndian(bytes, body + 2, 2);
            const std::uint32_t declared_rate = littleEndian(bytes, body + 4, 4);
            bits = static_cast<int>(littleEndian(bytes, body + 14, 2));
            if (format != 1 || (bits != 8 && bits != 16)) return NOT_AUDIO;
            const std::string header_fault = audioHeaderFault(declared_rate, declared_channels);
            if (!header_fault.empty()) return header_fault;
            channels = static_cast<int>(declared_channels);
            sample_rate = static_cast<int>(declared_rate);
        } else if (id == "data") {
            // Zero bits means no "fmt " chunk has been read yet, and the width below would become
            // a zero divisor.
            if (bits == 0) return NOT_AUDIO;
            const std::size_t width = static_cast<std::size_t>(bits / 8);
            const std::size_t promised = length / width;
            // The declared length may run past the end of the file, so the count is capped by the
            // bytes there. It counts single samples over all channels, not frames.
            const std::size_t found = std::min<std::size_t>(promised, (bytes.size() - body) / width);
            samples.resize(found);
            for (std::size_t i = 0; i < found; ++i) {
                const std::size_t sample_at = body + i * width;
                // Eight-bit samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0
                // and 255 becomes 32512.
                samples[i] = bits == 16
                                 ? static_cast<std::int16_t>(littleEndian(bytes, sample_at, 2))
                                 : static_cast<std::int16_t>(
                                       (static_cast<int>(static_cast<unsigned char>(bytes[sample_at])) - 128) * 256);
            }
            // The samples found stay in `samples` although a fault is returned.
            if (found < promised) {
                return "cut short: " + std::to_string(found) + " of the " + std::to_string(promised) +
                       " samples its header promises";
            }
            return "";
        }
        at = body + length + (length % 2);
    }
    return NOT_AUDIO;
}

}  // namespace df::priv
