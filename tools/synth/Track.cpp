#include "Track.h"

#include <algorithm>
#include <cmath>

#include "Wave.h"

namespace synth {

void Track::add(std::size_t start, const std::vector<float>& sound, double gain) {
    const std::size_t length = m_samples.size();
    for (std::size_t i = 0; i < sound.size(); ++i) {
        std::size_t at = start + i;
        if (at >= length) {
            if (!m_loops) break;
            at %= length;
        }
        m_samples[at] += static_cast<float>(sound[i] * gain);
    }
}

void Track::lowPass(double cutoff) {
    const double smoothing = onePoleSmoothing(cutoff);
    double state = 0.0;
    // On a loop, a first lap settles the filter to where the last sample leaves it, so the second
    // lap, the one kept, starts as if the track had just played through.
    const int laps = m_loops ? 2 : 1;
    for (int lap = 0; lap < laps; ++lap) {
        const bool keep = lap == laps - 1;
        for (float& sample : m_samples) {
            state += smoothing * (sample - state);
            if (keep) sample = static_cast<float>(state);
        }
    }
}

void Track::echo(std::size_t delay, double feedback, double mix) {
    const std::size_t length = m_samples.size();
    if (delay == 0 || delay >= length) return;
    // wet[i] = dry[i - delay] + feedback * wet[i - delay]. On a loop "i - delay" reaches round to
    // the end of the circle, and the line runs enough laps for the first lap's start-up to die
    // away.
    std::vector<float> wet(length, 0.0f);
    int laps = 1;
    if (m_loops) {
        const double repeats_per_lap = static_cast<double>(length) / static_cast<double>(delay);
        laps = std::pow(feedback, repeats_per_lap) < 1e-6 ? 2 : 4;
    }
    for (int lap = 0; lap < laps; ++lap) {
        for (std::size_t i = 0; i < length; ++i) {
            double dry_back = 0.0;
            double wet_back = 0.0;
            if (i >= delay) {
                dry_back = m_samples[i - delay];
                wet_back = wet[i - delay];
            } else if (m_loops) {
                dry_back = m_samples[i + length - delay];
                wet_back = wet[i + length - delay];
            }
            wet[i] = static_cast<float>(dry_back + feedback * wet_back);
        }
    }
    for (std::size_t i = 0; i < length; ++i) m_samples[i] += static_cast<float>(mix * wet[i]);
}

namespace {

float loudestSample(const std::vector<float>& samples) {
    float loudest = 0.0f;
    for (float sample : samples) loudest = std::max(loudest, std::fabs(sample));
    return loudest;
}

void scale(std::vector<float>& samples, double factor) {
    for (float& sample : samples) sample = static_cast<float>(sample * factor);
}

}  // namespace

void Track::normalise(double peak) {
    const float loudest = loudestSample(m_samples);
    if (loudest > 0.0f) scale(m_samples, peak / loudest);
}

void Track::normaliseLoudness(double loudness, double peak) {
    // What is left after taking away a low-passed copy is everything above about 200 Hz.
    const double smoothing = onePoleSmoothing(200.0);
    double low = 0.0;
    double energy = 0.0;
    for (float sample : m_samples) {
        low += smoothing * (sample - low);
        energy += (sample - low) * (sample - low);
    }
    const float loudest = loudestSample(m_samples);
    if (energy <= 0.0 || loudest <= 0.0f) return;
    const double level = std::sqrt(energy / static_cast<double>(m_samples.size()));
    scale(m_samples, std::min(loudness / level, peak / loudest));
}

}  // namespace synth
