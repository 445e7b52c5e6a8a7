#pragma once

#include <string>
#include <vector>

namespace synth {

/// Every sound the synthesizer makes is mono at this rate.
constexpr int kSampleRate = 22050;

/// The smoothing factor of a one-pole low-pass filter with the given cutoff (Hz) at this rate:
/// each output moves that fraction of the way towards the input.
double onePoleSmoothing(double cutoff);

/// Writes samples in [-1, 1] as a 16-bit PCM mono WAV file. Values outside the range are clipped.
/// Returns false, with the reason in `error`, when the file cannot be written.
bool writeWave(const std::string& path, const std::vector<float>& samples, std::string& error);

}  // namespace synth
