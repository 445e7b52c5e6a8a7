/*
 * Reads a track's 16-bit samples straight from the file when it is a plain PCM wave, and through
 * SFML's decoder otherwise. The decoder is opened in both cases, as the wave's header is checked
 * against its sample count, channel count and rate. After that a non-null m_wave is the switch:
 * seek and read then work on it and keep their place in m_wave_next.
 */
#include "platform/sfml/TrackFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace df::priv {

namespace {

// Works from the last byte down: the bytes 44 AC (hex) give 0xAC44, or 44100.
std::uint32_t littleEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int index = count - 1; index >= 0; --index) value = (value << 8) | bytes[index];
    return value;
}

bool hostIsLittleEndian() {
    const std::uint16_t one = 1;
    unsigned char first = 0;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

// Chunks in a wave file before its samples are few; a file with more is left to SFML.
constexpr int MAX_CHUNKS = 64;
constexpr std::uint32_t PCM_FORMAT = 1;
constexpr std::uint32_t PCM_BITS = 16;

}  // namespace

TrackFile::~TrackFile() {
    if (m_wave) std::fclose(m_wave);
}

bool TrackFile::open(const std::string& path) {
    if (!m_decoder.openFromFile(path)) return false;
    // Samples are read into shorts with no byte swapping, so a big-endian host keeps to the
    // decoder. A wave refused halfway is closed here, as openWave leaves it open.
    if (hostIsLittleEndian() && !openWave(path) && m_wave) {
        std::fclose(m_wave);
        m_wave = nullptr;
    }
    return true;
}

bool TrackFile::openWave(const std::string& path) {
    m_wave = std::fopen(path.c_str(), "rbe");
    if (!m_wave) return false;
    unsigned char riff[12];
    if (std::fread(riff, 1, sizeof riff, m_wave) != sizeof riff || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return false;
    bool format_agrees = false;
    for (int chunk = 0; chunk < MAX_CHUNKS; ++chunk) {
        unsigned char header[8];
        if (std::fread(header, 1, sizeof header, m_wave) != sizeof header) return false;
        const std::uint32_t size = littleEndian(header + 4, 4);
        if (std::memcmp(header, "data", 4) == 0) {
            // The samples SFML counted are the ones read: a data chunk may run past them.
            const long start = std::ftell(m_wave);
            // The format chunk has to come before the data. The size is in bytes and a sample
            // takes two: a chunk of 1000 bytes is refused if the decoder counted 501 samples.
            if (!format_agrees || start < 0 || size / 2 < m_decoder.getSampleCount()) return false;
            m_data_start = start;
            m_wave_next = 0;
            return true;
        }
        if (std::memcmp(header, "fmt ", 4) == 0) {
            unsigned char format[16];
            if (size < sizeof format || std::fread(format, 1, sizeof format, m_wave) != sizeof format) return false;
            format_agrees = littleEndian(format, 2) == PCM_FORMAT && littleEndian(format + 14, 2) == PCM_BITS &&
                            littleEndian(format + 2, 2) == m_decoder.getChannelCount() &&
                            littleEndian(format + 4, 4) == m_decoder.getSampleRate();
            // Chunks are padded to an even length: an 18-byte format chunk has 2 bytes left to
            // skip, one of 17 bytes also 2.
            if (std::fseek(m_wave, static_cast<long>(size - sizeof format + (size & 1)), SEEK_CUR) != 0) return false;
        } else if (std::fseek(m_wave, static_cast<long>(size + (size & 1)), SEEK_CUR) != 0) {
            return false;
        }
    }
    return false;
}

void TrackFile::seek(unsigned long long sample) {
    if (!m_wave) {
        m_decoder.seek(static_cast<sf::Uint64>(sample));
        return;
    }
    m_wave_next = std::min(sample, static_cast<unsigned long long>(m_decoder.getSampleCount()));
    std::fseek(m_wave, m_data_start + static_cast<long>(m_wave_next * 2), SEEK_SET);
}

unsigned long long TrackFile::read(short* samples, unsigned long long count) {
    if (!m_wave) return m_decoder.read(samples, static_cast<sf::Uint64>(count));
    // Reading ends at the decoder's count, as whatever follows the samples in the file would
    // otherwise be played as sound.
    const unsigned long long left = m_decoder.getSampleCount() - m_wave_next;
    const size_t got = std::fread(samples, sizeof(short), static_cast<size_t>(std::min(count, left)), m_wave);
    m_wave_next += got;
    return got;
}

}  // namespace df::priv
