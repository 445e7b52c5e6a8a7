/*
 * Builds each sound by rendering tones and noise bursts separately and adding them to a track of
 * fixed length at offsets given in seconds. Where a sound needs several similar voices, one
 * description is changed and rendered again, so fields not set anew carry over. Every sound leaves
 * through the same last step, which sets its peak level.
 */
#include "Effects.h"

#include "Noise.h"
#include "Tone.h"
#include "Track.h"
#include "Wave.h"

namespace synth {
namespace {

constexpr double kPeak = 0.85;

// Fractions of a sample are cut off, not rounded.
std::size_t seconds(double time) { return static_cast<std::size_t>(time * kSampleRate); }

// Must come after the last add: the gains given to the parts set only their balance, and the peak
// of the whole mix is fixed here.
std::vector<float> finish(Track& track) {
    track.normalise(kPeak);
    return track.samples();
}

// The zeros silence the even harmonics, leaving the 1st, 3rd, 5th and 7th.
Timbre bell() {
    Timbre timbre;
    timbre.harmonics = {1.0, 0.0, 0.45, 0.0, 0.25, 0.0, 0.1};
    timbre.harmonic_damping = 4.0;
    return timbre;
}

}  // namespace

std::vector<float> renderCoinSound() {
    Track track(seconds(0.6), false);
    Tone chime;
    chime.timbre = bell();
    chime.envelope = {0.003, 0.12, 0.0, 0.2};
    chime.frequency = midiFrequency(83);  // B5
    chime.seconds = 0.07;
    chime.gain = 0.8;
    track.add(0, renderTone(chime));
    // Five semitones above the first note. The timbre and the rest of the envelope stay as they
    // were; only the pitch, length, decay and gain change.
    chime.frequency = midiFrequency(88);  // E6
    chime.seconds = 0.2;
    chime.envelope.decay = 0.2;
    chime.gain = 1.0;
    track.add(seconds(0.075), renderTone(chime));
    return finish(track);
}

std::vector<float> renderEatSound() {
    Track track(seconds(0.45), false);
    // The fixed seed belongs to this sound alone, and one generator serves both bites and the
    // crumble.
    Noise noise(7u);
    NoiseBurst bite;
    bite.seconds = 0.05;
    bite.cutoff = 2500.0;
    bite.body = 180.0;
    bite.envelope = {0.003, 0.03, 0.2, 0.06};
    track.add(0, renderNoiseBurst(bite, noise));
    bite.body = 150.0;
    bite.cutoff = 2000.0;
    track.add(seconds(0.17), renderNoiseBurst(bite, noise), 0.8);
    // a little crumble after the second bite
    NoiseBurst crumble;
    crumble.seconds = 0.08;
    crumble.cutoff = 5000.0;
    crumble.envelope = {0.01, 0.04, 0.1, 0.06};
    track.add(seconds(0.25), renderNoiseBurst(crumble, noise), 0.25);
    return finish(track);
}

std::vector<float> renderPainSound() {
    Track track(seconds(0.5), false);
    Tone cry;
    cry.frequency = 520.0;
    // The pitch drops by about an octave and a half, from 520 to 190, while the growl below starts
    // at the same moment as the cry.
    cry.end_frequency = 190.0;
    cry.seconds = 0.28;
    cry.timbre.harmonics = {1.0, 0.6, 0.45, 0.3, 0.2, 0.12};
    cry.timbre.vibrato_depth = 0.8;
    cry.timbre.vibrato_rate = 28.0;
    cry.timbre.vibrato_delay = 0.0;
    cry.envelope = {0.005, 0.12, 0.5, 0.12};
    track.add(0, renderTone(cry));
    Noise noise(3u);
    NoiseBurst growl;
    growl.seconds = 0.2;
    growl.cutoff = 1500.0;
    growl.envelope = {0.003, 0.08, 0.3, 0.1};
    track.add(0, renderNoiseBurst(growl, noise), 0.5);
    return finish(track);
}

std::vector<float> renderStaircaseSound() {
    Track track(seconds(1.35), false);
    Noise noise(11u);
    const int steps[] = {79, 76, 72, 69, 67, 64, 60};  // down the C major chord, step by step
    for (int i = 0; i < 7; ++i) {
        // The last step, i = 6, starts at 0.9 s with a fade of 0.52 and a footfall body of 72.
        // More steps or a wider spacing would need a longer track.
        const double at = 0.15 * i;
        const double fade = 1.0 - 0.08 * i;  // further away with every step
        Tone step;
        step.frequency = midiFrequency(steps[i]);
        step.seconds = 0.06;
        step.timbre.harmonics = {1.0, 0.4, 0.2, 0.1};
        step.timbre.harmonic_damping = 8.0;
        step.envelope = {0.003, 0.08, 0.0, 0.12};
        track.add(seconds(at), renderTone(step), 0.5 * fade);
        NoiseBurst footfall;
        footfall.seconds = 0.03;
        footfall.cutoff = 900.0;
        footfall.body = 120.0 - 8.0 * i;
        footfall.envelope = {0.002, 0.02, 0.1, 0.04};
        track.add(seconds(at), renderNoiseBurst(footfall, noise), 0.6 * fade);
    }
    return finish(track);
}

std::vector<float> renderDeathSound() {
    Track track(seconds(1.45), false);
    Tone line;
    line.timbre.harmonics = {1.0, 0.0, 0.35, 0.0, 0.15};
    line.timbre.vibrato_depth = 0.15;
    line.timbre.vibrato_rate = 4.5;
    line.timbre.vibrato_delay = 0.05;
    line.envelope = {0.02, 0.3, 0.6, 0.15};
    const int falling[] = {69, 65, 62};  // A, F, D: down the D minor chord
    // The notes start at 0, 0.22 and 0.44 s, each held for 0.2 s. The toll at 0.66 s falls where a
    // fourth note would, so the rhythm runs on into it.
    for (int i = 0; i < 3; ++i) {
        line.frequency = midiFrequency(falling[i]);
        line.seconds = 0.2;
        track.add(seconds(0.22 * i), renderTone(line), 0.7);
    }
    Tone toll;
    toll.frequency = midiFrequency(50);  // a low D
    // One semitone below the start, so the toll sags slightly as it sounds.
    toll.end_frequency = midiFrequency(49);
    toll.seconds = 0.55;
    toll.timbre = bell();
    toll.timbre.harmonic_damping = 2.0;
    toll.envelope = {0.01, 0.35, 0.2, 0.2};
    track.add(seconds(0.66), renderTone(toll));
    return finish(track);
}

}  // namespace synth
