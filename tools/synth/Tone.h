#pragma once

#include <vector>

namespace synth {

/// How loud a note is over time: a linear attack, an exponential fall towards the sustain level,
/// and a release that reaches exact silence so no note ends in a click.
struct Envelope {
    double attack = 0.01;  // seconds to full level
    double decay = 0.2;    // time constant, in seconds, of the fall to `sustain`
    double sustain = 0.7;  // level held while the note is down (0..1)
    double release = 0.1;  // seconds from the note's end to silence
};

/// The colour of a note: the strength of each harmonic (the first is the fundamental), how fast
/// the upper harmonics die away (a plucked string loses its brightness first) and a gentle vibrato.
struct Timbre {
    std::vector<double> harmonics = {1.0};
    double harmonic_damping = 0.0;  // per second, multiplied by the harmonic's number
    double vibrato_depth = 0.0;     // in semitones
    double vibrato_rate = 5.0;      // in Hz
    double vibrato_delay = 0.2;     // seconds before the vibrato sets in
};

/// One note, possibly gliding in pitch from `frequency` to `end_frequency` (exponentially, over
/// the held time).
struct Tone {
    double frequency = 440.0;
    double end_frequency = 0.0;  // 0: no glide
    double seconds = 0.5;        // held time; the release follows
    double gain = 1.0;
    Timbre timbre;
    Envelope envelope;
};

/// The samples of one note, held time plus release. Harmonics above the audible band of the
/// sample rate are left out so nothing folds back.
std::vector<float> renderTone(const Tone& tone);

/// The envelope's level `t` seconds after the note began, for a note held `held` seconds.
double envelopeLevel(const Envelope& envelope, double held, double t);

/// The frequency of a MIDI note number (69 is A above middle C, 440 Hz).
double midiFrequency(int midi_note);

}  // namespace synth
