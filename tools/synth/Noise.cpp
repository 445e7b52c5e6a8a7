/*
 * Makes noise samples and shapes them into bursts. The generator is passed by reference and
 * advances once per output sample, so the order in which bursts are rendered decides the noise
 * each one gets.
 */
#include "Noise.h"

#include <cmath>

#include "Wave.h"

namespace synth {

double Noise::next() {
    // A plain linear congruential generator: its low bits are poor, so only the top ones are used.
    m_state = m_state * 1664525u + 1013904223u;
    return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 23) - 1.0;
}

std::vector<float> renderNoiseBurst(const NoiseBurst& burst, Noise& noise) {
    Tone thump;
    thump.frequency = burst.body > 0.0 ? burst.body : 100.0;
    thump.end_frequency = thump.frequency / 2.0;
    thump.seconds = burst.seconds;
    thump.envelope = burst.envelope;
    std::vector<float> out = renderTone(thump);
    // The tone is rendered even without a body because it sets the buffer's length, release
    // included; here only its sound is wiped.
    if (burst.body <= 0.0) out.assign(out.size(), 0.0f);

    const double smoothing = onePoleSmoothing(burst.cutoff);
    double filtered = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        filtered += smoothing * (noise.next() - filtered);
        const double t = static_cast<double>(i) / kSampleRate;
        const double level = envelopeLevel(burst.envelope, burst.seconds, t);
        out[i] = static_cast<float>((out[i] + filtered * level) * burst.gain);
    }
    return out;
}

}  // namespace synth
