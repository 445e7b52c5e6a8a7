#pragma once

namespace synth {

/// Every sound the synthesizer makes is mono at this rate.
constexpr int kSampleRate = 22050;

/// The smoothing factor of a one-pole low-pass filter with the given cutoff (Hz) at this rate:
/// each output moves that fraction of the way towards the input.
double onePoleSmoothing(double cutoff);

}  // namespace synth
