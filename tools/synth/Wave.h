#pragma once

#include <string>
#include <vector>

namespace synth {

/// Every sound the synthesizer makes is mono at this rate.
constexpr int kSampleRate = 22050;

/// Writes samples in [-1, 1] as a 16-bit PCM mono WAV file. Values outside the range are clipped.
/// Returns false, with the reason in `error`, when the file cannot be written.
bool writeWave(const std::string& path, const std::vector<float>& samples, std::string& error);

} // namespace synth
