#include "Wave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace synth {
namespace {

void putU32(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

void putU16(std::vector<unsigned char>& out, std::uint16_t value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void putTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

double onePoleSmoothing(double cutoff) { return 1.0 - std::exp(-6.283185307179586 * cutoff / kSampleRate); }

bool writeWave(const std::string& path, const std::vector<float>& samples, std::string& error) {
    const std::uint16_t channels = 1;
    const std::uint16_t bits = 16;
    const std::uint32_t block_align = channels * bits / 8;
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size()) * block_align;

    std::vector<unsigned char> out;
    out.reserve(44 + data_bytes);
    putTag(out, "RIFF");
    putU32(out, 36 + data_bytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, 1);  // PCM
    putU16(out, channels);
    putU32(out, kSampleRate);
    putU32(out, kSampleRate * block_align);
    putU16(out, static_cast<std::uint16_t>(block_align));
    putU16(out, bits);
    putTag(out, "data");
    putU32(out, data_bytes);
    for (float sample : samples) {
        const float clipped = std::clamp(sample, -1.0f, 1.0f);
        const auto value = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
        putU16(out, static_cast<std::uint16_t>(value));
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot open " + path + " for writing: " + std::strerror(errno);
        return false;
    }
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace synth
