#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// A WAV file as it describes itself, with its samples. The reader is lenient where a writer that
/// was stopped leaves a file behind (a data chunk whose size was never filled in runs to the end of
/// the file), so a test that wants a well-formed file checks the sizes itself.
struct WaveFile {
    std::string error;  // empty when the file has a format and samples that could be read
    std::size_t file_size = 0;
    std::uint32_t riff_size = 0;  // what the header says follows its first eight bytes
    int format = 0;               // 1: integer PCM, 3: float (the extensible format's own is given)
    int channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t byte_rate = 0;
    int block_align = 0;
    int bits = 0;
    std::uint32_t data_bytes = 0;  // what the data chunk's header says
    std::vector<float> samples;    // every channel's, interleaved; 1.0 is full scale

    /// How long the samples play.
    double seconds() const;
    /// The size of the largest sample.
    double peak() const;
    /// The root of the mean square of the samples.
    double rms() const;
};

/// Reads 16-bit integer or 32-bit float samples, plain or in the extensible format. Another
/// format, a file that is no RIFF WAVE, or one without its format and data chunks gives an error.
WaveFile readWaveFile(const std::string& path);

/// Writes samples in [-1, 1] as a 16-bit PCM mono WAV file at `sample_rate`. Values outside the
/// range are clipped. Returns false, with the reason in `error`, when the file cannot be written.
bool writeWaveFile(const std::string& path, const std::vector<float>& samples, int sample_rate, std::string& error);

/// The bytes of a PCM wave file of `channels` channels of `bits` bits (8 or 16) a sample at
/// `sample_rate`, whose samples (every channel's, interleaved) are `samples` as the file holds
/// them (0 to 255 for 8 bits, the two's complement of a 16-bit value otherwise), with
/// `extra_chunks` (whole chunks, each with its header) between its format and its samples.
std::string pcmWaveBytes(int channels, int bits, int sample_rate, const std::vector<std::uint32_t>& samples,
                         const std::string& extra_chunks = "");

/// `count` samples of a square wave at `level` that changes sign every `half_period` samples.
std::vector<float> squareWave(std::size_t count, std::size_t half_period, float level);
