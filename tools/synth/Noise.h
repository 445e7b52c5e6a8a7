#pragma once

#include <cstdint>
#include <vector>

#include "Tone.h"

namespace synth {

/// White noise from a fixed seed, so every run of the synthesizer writes the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_state(seed) {}

    /// The next value, evenly spread over [-1, 1).
    double next();

private:
    std::uint32_t m_state = 1;
};

/// A burst of noise shaped by an envelope and softened by a low-pass filter (`cutoff` in Hz);
/// `body` mixes in a low sine thump of that frequency (0: none), falling to half its pitch.
struct NoiseBurst {
    double seconds = 0.05;
    double gain = 1.0;
    double cutoff = 4000.0;
    double body = 0.0;
    Envelope envelope;
};

std::vector<float> renderNoiseBurst(const NoiseBurst& burst, Noise& noise);

}  // namespace synth
