/*
 * Renders single notes by summing sine harmonics sample by sample. For each sample the pitch is
 * worked out first from glide and vibrato, then added to a running phase that the harmonics read,
 * and the envelope scales the sum last. The envelope depends only on its arguments, so noise
 * bursts can use it too.
 */
#include "Tone.h"

#include <cmath>

#include "Wave.h"

namespace synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kHighestHarmonic = 9000.0;  // Hz; comfortably below the rate's Nyquist limit

}  // namespace

double envelopeLevel(const Envelope& envelope, double held, double t) {
    auto heldLevel = [&envelope](double time) {
        if (time < envelope.attack) return time / envelope.attack;
        const double fall = std::exp(-(time - envelope.attack) / envelope.decay);
        return envelope.sustain + (1.0 - envelope.sustain) * fall;
    };
    if (t < held) return heldLevel(t);
    if (envelope.release <= 0.0) return 0.0;
    // The release starts from whatever level the note had reached, even mid-attack, and falls as a
    // square: halfway through, a quarter of that level is left.
    const double left = 1.0 - (t - held) / envelope.release;
    return left <= 0.0 ? 0.0 : heldLevel(held) * left * left;
}

double midiFrequency(int midi_note) { return 440.0 * std::pow(2.0, (midi_note - 69) / 12.0); }

std::vector<float> renderTone(const Tone& tone) {
    const double total = tone.seconds + tone.envelope.release;
    const auto count = static_cast<std::size_t>(total * kSampleRate);
    std::vector<float> out(count, 0.0f);
    const bool glides = tone.end_frequency > 0.0 && tone.end_frequency != tone.frequency;
    const double glide_ratio = glides ? std::log(tone.end_frequency / tone.frequency) : 0.0;
    const Timbre& timbre = tone.timbre;

    double phase = 0.0;  // in cycles of the fundamental
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double frequency = tone.frequency;
        if (glides) frequency *= std::exp(glide_ratio * std::min(t / tone.seconds, 1.0));
        if (timbre.vibrato_depth > 0.0 && t > timbre.vibrato_delay) {
            const double depth = timbre.vibrato_depth * std::min((t - timbre.vibrato_delay) / 0.3, 1.0);
            frequency *= std::pow(2.0, depth * std::sin(kTwoPi * timbre.vibrato_rate * t) / 12.0);
        }
        // Summing small steps keeps the wave continuous while the pitch moves; dropping whole
        // cycles changes nothing because the harmonic numbers are whole.
        phase += frequency / kSampleRate;
        phase -= std::floor(phase);

        double value = 0.0;
        for (std::size_t h = 0; h < timbre.harmonics.size(); ++h) {
            const double number = static_cast<double>(h + 1);
            // Checked against the current pitch, so a rising glide sheds harmonics as it goes; at
            // 440 Hz the twentieth (8800 Hz) is the last that can sound.
            if (number * frequency > kHighestHarmonic) break;
            double strength = timbre.harmonics[h];
            if (strength == 0.0) continue;
            if (timbre.harmonic_damping > 0.0) strength *= std::exp(-timbre.harmonic_damping * (number - 1.0) * t);
            value += strength * std::sin(kTwoPi * number * phase);
        }
        out[i] = static_cast<float>(value * tone.gain * envelopeLevel(tone.envelope, tone.seconds, t));
    }
    return out;
}

}  // namespace synth
