#include "Score.h"

#include <cmath>

#include "Wave.h"

namespace synth {
namespace {

// MIDI note numbers of the chord tones and bass notes used below.
constexpr int D2 = 38, E2 = 40, F2 = 41, G2 = 43, A2 = 45, C3 = 48;
constexpr int Gs3 = 56, G3 = 55, A3 = 57, B3 = 59, C4 = 60, D4 = 62, E4 = 64, F4 = 65;

// The tune, bar by bar, as (MIDI note, beats); 0 is a rest. Each bar adds up to four beats.
// It climbs through the first half, peaks on the E minor bar and falls back to the dominant, which
// leads into the first bar again when the track loops.
constexpr int kMelodyBars[kBars][8] = {
    {69, 72, 76, 74},  // Am
    {72, 71, 69},      // F
    {67, 72, 76, 79},  // C
    {77, 76, 74},      // G
    {76, 81, 79, 76},  // Am
    {77, 76, 72},      // F
    {74, 77, 81, 77},  // Dm
    {76, 74, 72, 71},  // E
    {69, 72, 77, 76},  // F
    {74, 79, 71},      // G
    {76, 79, 83, 81},  // Em
    {81, 76},          // Am
    {77, 76, 74, 69},  // Dm
    {72, 71, 69, 72},  // Am
    {71, 68, 71, 74},  // E
    {76, 0},           // E, and a breath before the loop
};
constexpr double kRhythmBars[kBars][8] = {
    {1, 1, 1.5, 0.5}, {1.5, 0.5, 2},    {1, 1, 1, 1},     {1.5, 0.5, 2}, {1, 1, 1, 1},     {1.5, 0.5, 2},
    {1, 1, 1, 1},     {1, 0.5, 0.5, 2}, {1, 1, 1.5, 0.5}, {1, 1, 2},     {1, 1, 1.5, 0.5}, {2, 2},
    {1.5, 0.5, 1, 1}, {1.5, 0.5, 1, 1}, {1, 1, 1, 1},     {3, 1},
};

}  // namespace

const std::vector<Chord>& chords() {
    static const Chord Am{{A3, C4, E4}, A2};
    static const Chord F{{A3, C4, F4}, F2};
    static const Chord C{{G3, C4, E4}, C3};
    static const Chord G{{G3, B3, D4}, G2};
    static const Chord Dm{{A3, D4, F4}, D2};
    static const Chord E{{Gs3, B3, E4}, E2};
    static const Chord Em{{G3, B3, E4}, E2};
    static const std::vector<Chord> progression = {Am, F, C, G, Am, F, Dm, E, F, G, Em, Am, Dm, Am, E, E};
    return progression;
}

std::vector<ScoreNote> melody() {
    std::vector<ScoreNote> notes;
    for (int bar = 0; bar < kBars; ++bar) {
        double beat = bar * kBeatsPerBar;
        for (int i = 0; i < 8 && kRhythmBars[bar][i] > 0.0; ++i) {
            if (kMelodyBars[bar][i] != 0) notes.push_back({kMelodyBars[bar][i], beat, kRhythmBars[bar][i]});
            beat += kRhythmBars[bar][i];
        }
    }
    return notes;
}

std::size_t beatSample(double beat) { return static_cast<std::size_t>(std::llround(beat * kSamplesPerBeat)); }

double beatSeconds(double beats) { return beats * static_cast<double>(kSamplesPerBeat) / kSampleRate; }

}  // namespace synth
