#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace synth {

/// The one piece both music tracks play: sixteen bars of four beats in A minor at 120 beats a
/// minute, 32 seconds. A beat is a whole number of samples, so both arrangements have exactly
/// the same length and every note starts on an exact sample.
constexpr int kBars = 16;
constexpr int kBeatsPerBar = 4;
constexpr std::size_t kSamplesPerBeat = 11025;  // 120 beats a minute at 22050 Hz
constexpr std::size_t kPieceSamples = kSamplesPerBeat * kBeatsPerBar * kBars;

/// One bar's harmony: three chord tones voiced close together around middle C, and the bass note.
struct Chord {
    std::array<int, 3> tones;  // MIDI notes, lowest first
    int bass = 0;              // MIDI note, in the second octave
};

/// A note of a line: its MIDI number (0 is a rest), the beat it starts on and its length in beats.
struct ScoreNote {
    int midi = 0;
    double beat = 0.0;
    double beats = 1.0;
};

/// The chord of each bar, first to last.
const std::vector<Chord>& chords();

/// The tune, with each note's start beat counted from the top of the piece.
std::vector<ScoreNote> melody();

/// The sample a beat (counted from the top of the piece) starts on.
std::size_t beatSample(double beat);

/// Seconds that a number of beats lasts.
double beatSeconds(double beats);

}  // namespace synth
