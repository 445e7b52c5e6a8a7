#pragma once

#include <cstddef>
#include <vector>

namespace synth {

/// A mono mix being built. A looping track is a circle: what runs past its end (a note's release,
/// an echo) continues at its start, and its filters run round the circle, so the last sample leads
/// into the first as smoothly as any two neighbours and the loop has no seam.
class Track {
public:
    Track(std::size_t length, bool loops) : m_samples(length, 0.0f), m_loops(loops) {}

    /// Mixes `sound` in from sample `start` on, scaled by `gain`. On a track that does not loop,
    /// what runs past the end is dropped.
    void add(std::size_t start, const std::vector<float>& sound, double gain = 1.0);

    /// Softens everything above `cutoff` Hz (a gentle one-pole filter).
    void lowPass(double cutoff);

    /// Adds echoes `delay` samples apart, each `feedback` times the one before, at `mix` level.
    void echo(std::size_t delay, double feedback, double mix);

    /// Scales the track so its loudest sample reaches `peak` (0..1).
    void normalise(double peak);

    /// Scales the track so it sounds about as loud as any other track given the same `loudness`:
    /// the level of everything above the deep bass, which the ear hears least, is set to
    /// `loudness` (RMS, 0..1), unless that would push the loudest sample past `peak`.
    void normaliseLoudness(double loudness, double peak);

    const std::vector<float>& samples() const { return m_samples; }

private:
    std::vector<float> m_samples;
    bool m_loops = false;
};

}  // namespace synth
