/*
 * Converts between WAV files and float samples. The reader loads the whole file, walks its chunks,
 * takes the sample layout from the fmt chunk and turns the data chunk after it into floats; what
 * goes wrong is told in the result's error field. Writing goes the other way: floats become 16-bit
 * values, pcmWaveBytes puts the headers before them, and the finished bytes go to disk. Both
 * directions handle numbers byte by byte, lowest first, so the host's byte order does not matter.
 */
#include "WaveFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr int PCM = 1;
constexpr int IEEE_FLOAT = 3;
// With this code the real format stands 24 bytes into the fmt chunk's body, and readWaveFile puts
// that one in its place.
constexpr int EXTENSIBLE = 0xFFFE;

// Starts at the highest byte and shifts down, so the bytes 34 12 give 0x1234. The caller makes
// sure that `size` bytes, at most 4, exist at `at`.
std::uint32_t readLittle(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// One sample at `at`, scaled to -1 ... 1.
float sampleAt(const std::vector<unsigned char>& bytes, std::size_t at, bool is_float) {
    if (is_float) {
        const std::uint32_t raw = readLittle(bytes, at, 4);
        float value = 0.f;
        // Copies the bits as they are: 0x3F800000 becomes 1.0. A conversion would give the
        // integer's value instead.
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
    // The cast to 16 signed bits brings back the sign: 0x8000 becomes -32768 and so -1.0, while
    // 0x7FFF stays just under 1.
    return static_cast<float>(static_cast<std::int16_t>(readLittle(bytes, at, 2))) / 32768.0f;
}

// Writes the low byte first and drops the bits above `size` bytes.
void putLittle(std::vector<unsigned char>& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

void putTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Reads the samples of the data chunk at `body`, `size` bytes long, in the format already read.
void readSamples(const std::vector<unsigned char>& bytes, std::size_t body, std::size_t size, WaveFile& wave) {
    const bool is_float = wave.format == IEEE_FLOAT && wave.bits == 32;
    if (!(is_float || (wave.format == PCM && wave.bits == 16)) || wave.channels <= 0 || wave.rate == 0) {
        wave.error = "samples of format " + std::to_string(wave.format) + ", " + std::to_string(wave.bits) +
                     " bits are not read here";
        return;
    }
    // Only 16 or 32 bits get this far, so the width is 2 or 4 and the division below has no zero.
    const std::size_t width = static_cast<std::size_t>(wave.bits / 8);
    wave.samples.reserve(size / width);
    // A cut-off last sample is left out: 7 bytes of 16-bit data give 3 samples.
    for (std::size_t at = body; at + width <= body + size; at += width)
        wave.samples.push_back(sampleAt(bytes, at, is_float));
}

}  // namespace

double WaveFile::seconds() const {
    // A file that was not read has zeros here, which must not become divisors. The samples count
    // every channel, so 88200 of them in stereo at 44100 last one second.
    if (channels <= 0 || rate == 0) return 0.0;
    return static_cast<double>(samples.size()) / channels / rate;
}

double WaveFile::peak() const {
    double loudest = 0.0;
    for (float sample : samples) loudest = std::max(loudest, std::fabs(static_cast<double>(sample)));
    return loudest;
}

double WaveFile::rms() const {
    if (samples.empty()) return 0.0;
    double sum_of_squares = 0.0;
    // One factor is widened first, so the product is formed in double precision.
    for (float sample : samples) sum_of_squares += static_cast<double>(sample) * sample;
    return std::sqrt(sum_of_squares / static_cast<double>(samples.size()));
}

WaveFile readWaveFile(const std::string& path) {
    WaveFile wave;
    std::ifstream file(path, std::ios::binary);
    // A file that does not open gives no bytes and ends in the error below. The extra parentheses
    // keep this from being parsed as a function declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    wave.file_size = bytes.size();
    auto tagAt = [&bytes](std::size_t at) {
        return std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
    };
    // The length is tested first because tagAt needs four bytes to be there.
    if (bytes.size() < 12 || tagAt(0) != "RIFF" || tagAt(8) != "WAVE") {
        wave.error = "not a WAV file (" + std::to_string(bytes.size()) + " bytes)";
        return wave;
    }
    wave.riff_size = readLittle(bytes, 4, 4);
    bool have_format = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string tag = tagAt(at);
        const std::size_t body = at + 8;
        std::size_t size = readLittle(bytes, at + 4, 4);
        // A fmt chunk that is too short or runs past the end is skipped like an unknown one, and
        // so is a data chunk that comes before the format.
        if (tag == "fmt " && size >= 16 && body + size <= bytes.size()) {
            have_format = true;
            wave.format = static_cast<int>(readLittle(bytes, body, 2));
            wave.channels = static_cast<int>(readLittle(bytes, body + 2, 2));
            wave.rate = readLittle(bytes, body + 4, 4);
            wave.byte_rate = readLittle(bytes, body + 8, 4);
            wave.block_align = static_cast<int>(readLittle(bytes, body + 12, 2));
            wave.bits = static_cast<int>(readLittle(bytes, body + 14, 2));
            // The two bytes at offset 24 belong to the chunk only if it has at least 26.
            if (wave.format == EXTENSIBLE && size >= 26)
                wave.format = static_cast<int>(readLittle(bytes, body + 24, 2));
        } else if (tag == "data" && have_format) {
            // Keeps the header's own figure before `size` may be replaced, so that a caller can
            // compare the two.
            wave.data_bytes = static_cast<std::uint32_t>(size);
            // With the body at 44 in a file of 1044 bytes, a size of 0 or of 5000 becomes 1000.
            if (size == 0 || body + size > bytes.size()) size = bytes.size() - body;
            readSamples(bytes, body, size, wave);
            return wave;
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    wave.error = "no fmt and data chunks";
    return wave;
}

std::string pcmWaveBytes(int channels, int bits, int sample_rate, const std::vector<std::uint32_t>& samples,
                         const std::string& extra_chunks) {
    const auto sample_bytes = static_cast<std::uint32_t>(bits / 8);
    // Two channels of 16 bits give 4 bytes a frame, and at 44100 frames a second a byte rate of
    // 176400.
    const std::uint32_t block_align = static_cast<std::uint32_t>(channels) * sample_bytes;
    const auto rate = static_cast<std::uint32_t>(sample_rate);
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size()) * sample_bytes;
    std::vector<unsigned char> out;
    out.reserve(44 + extra_chunks.size() + data_bytes);
    putTag(out, "RIFF");
    // The 36 bytes are the WAVE tag (4), the fmt chunk with its header (24) and the data chunk's
    // header (8). A thousand 16-bit samples without extra chunks give 2036, in a file of 2044
    // bytes.
    putLittle(out, 36 + static_cast<std::uint32_t>(extra_chunks.size()) + data_bytes, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittle(out, 16, 4);
    putLittle(out, PCM, 2);
    putLittle(out, static_cast<std::uint32_t>(channels), 2);
    putLittle(out, rate, 4);
    putLittle(out, rate * block_align, 4);
    putLittle(out, block_align, 2);
    putLittle(out, static_cast<std::uint32_t>(bits), 2);
    out.insert(out.end(), extra_chunks.begin(), extra_chunks.end());
    putTag(out, "data");
    putLittle(out, data_bytes, 4);
    for (std::uint32_t sample : samples) putLittle(out, sample, static_cast<int>(sample_bytes));
    return std::string(out.begin(), out.end());
}

bool writeWaveFile(const std::string& path, const std::vector<float>& samples, int sample_rate, std::string& error) {
    std::vector<std::uint32_t> values;
    values.reserve(samples.size());
    for (float sample : samples) {
        // Full scale is 32767 both ways, so 1.5 is written as 32767 and -1.0 as -32767. Read back,
        // 1.0 comes out slightly smaller, since the reader divides by 32768.
        const float clipped = std::clamp(sample, -1.0f, 1.0f);
        const auto value = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
        // Goes through 16 unsigned bits so that the sign does not spread into the upper half: -1
        // becomes 0xFFFF.
        values.push_back(static_cast<std::uint16_t>(value));
    }
    const std::string out = pcmWaveBytes(1, 16, sample_rate, values);

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot open " + path + " for writing: " + std::strerror(errno);
        return false;
    }
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// `half_period` is a divisor and must not be zero. With 2, the samples run level, level, -level,
// -level.
std::vector<float> squareWave(std::size_t count, std::size_t half_period, float level) {
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) samples[i] = (i / half_period) % 2 == 0 ? level : -level;
    return samples;
}
