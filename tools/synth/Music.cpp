#include "Music.h"

#include <cmath>

#include "Noise.h"
#include "Score.h"
#include "Tone.h"
#include "Track.h"

namespace synth {
namespace {

constexpr double kPeak = 0.89;  // about -1 dB: loud enough, never clipping
// Both tracks are set to the same loudness, so a swap changes the mood but not the volume.
constexpr double kLoudness = 0.14;

// The last bar's voices fall silent a little before the loop point, so the piece breathes there.
constexpr int kLastBar = kBars - 1;

void addNote(Track& track, double beat, const Tone& tone) { track.add(beatSample(beat), renderTone(tone)); }

Tone note(int midi, double seconds, double gain, const Timbre& timbre, const Envelope& envelope) {
    Tone tone;
    tone.frequency = midiFrequency(midi);
    tone.seconds = seconds;
    tone.gain = gain;
    tone.timbre = timbre;
    tone.envelope = envelope;
    return tone;
}

// A drum: a sine that falls quickly in pitch.
Tone drum(double from, double to, double seconds, double gain, const Envelope& envelope) {
    Tone tone;
    tone.frequency = from;
    tone.end_frequency = to;
    tone.seconds = seconds;
    tone.gain = gain;
    tone.envelope = envelope;
    return tone;
}

// The tune, `octave` octaves from where it is written, each note held for most of its length.
void addMelody(Track& track, int octave, double gain, const Timbre& timbre, const Envelope& envelope) {
    for (const ScoreNote& written : melody()) {
        const double held = beatSeconds(written.beats) * 0.9;
        addNote(track, written.beat, note(written.midi + 12 * octave, held, gain, timbre, envelope));
    }
}

// Each bar's chord, held through the bar and fading into the next one; the last bar lets go early.
// Every tone is played twice, a few cents apart, so the two beat slowly against each other and the
// chord shimmers instead of standing still.
void addPad(Track& track, int octave, double gain, const Timbre& timbre, const Envelope& envelope) {
    const double bar_seconds = beatSeconds(kBeatsPerBar);
    for (int bar = 0; bar < kBars; ++bar) {
        const double held =
            bar == kLastBar ? bar_seconds - 2.0 * envelope.release : bar_seconds - 0.5 * envelope.release;
        for (int tone : chords()[bar].tones) {
            for (double cents : {-5.0, 5.0}) {
                Tone voice = note(tone + 12 * octave, held, gain / 2.0, timbre, envelope);
                voice.frequency *= std::pow(2.0, cents / 1200.0);
                addNote(track, bar * kBeatsPerBar, voice);
            }
        }
    }
}

void addRoomBass(Track& track) {
    Timbre timbre;
    timbre.harmonics = {1.0, 0.5, 0.3, 0.15, 0.08};
    timbre.harmonic_damping = 3.0;
    const Envelope envelope{0.01, 0.4, 0.35, 0.08};
    struct Step {
        int interval;
        double beat;
        double beats;
    };
    const std::vector<Step> walk = {{0, 0, 1.5}, {7, 1.5, 0.5}, {12, 2, 1}, {7, 3, 1}};
    const std::vector<Step> last_walk = {{0, 0, 1.5}, {7, 1.5, 0.5}, {0, 2, 1.25}};
    for (int bar = 0; bar < kBars; ++bar) {
        for (const Step& step : bar == kLastBar ? last_walk : walk) {
            const double held = beatSeconds(step.beats) * 0.85;
            addNote(track, bar * kBeatsPerBar + step.beat,
                    note(chords()[bar].bass + step.interval, held, 0.22, timbre, envelope));
        }
    }
}

// Chord tones in eighths, rising and falling, like a harp.
void addArpeggio(Track& track) {
    Timbre timbre;
    timbre.harmonics = {1.0, 0.5, 0.25, 0.12, 0.06};
    timbre.harmonic_damping = 6.0;
    const Envelope envelope{0.005, 0.25, 0.0, 0.1};
    const int pattern[8] = {0, 2, 1, 2, 3, 2, 1, 2};  // index 3 is the lowest tone an octave up
    for (int bar = 0; bar < kBars; ++bar) {
        const auto& tones = chords()[bar].tones;
        const int steps = bar == kLastBar ? 7 : 8;
        for (int step = 0; step < steps; ++step) {
            const int index = pattern[step];
            const int midi = index == 3 ? tones[0] + 12 : tones[static_cast<std::size_t>(index)];
            const double gain = step % 2 == 0 ? 0.14 : 0.10;  // the notes on the beat lean a little
            addNote(track, bar * kBeatsPerBar + step * 0.5, note(midi, beatSeconds(0.5), gain, timbre, envelope));
        }
    }
}

void addShaker(Track& track, Noise& noise) {
    NoiseBurst shake;
    shake.seconds = 0.03;
    shake.gain = 0.16;
    shake.cutoff = 7000.0;
    shake.envelope = {0.002, 0.015, 0.0, 0.03};
    const Tone kick = drum(110.0, 45.0, 0.12, 0.3, {0.003, 0.07, 0.0, 0.05});
    for (int bar = 0; bar < kBars; ++bar) {
        for (int beat = 0; beat < kBeatsPerBar; ++beat) {
            const double at = bar * kBeatsPerBar + beat;
            track.add(beatSample(at + 0.5), renderNoiseBurst(shake, noise));
            if (beat % 2 == 0) addNote(track, at, kick);
        }
    }
}

// In the third phrase, where the tune climbs highest, a glockenspiel doubles it an octave up.
void addGlockenspiel(Track& track) {
    Timbre timbre;
    timbre.harmonics = {1.0, 0.0, 0.0, 0.3, 0.0, 0.0, 0.0, 0.1};
    timbre.harmonic_damping = 3.0;
    const Envelope envelope{0.002, 0.3, 0.0, 0.3};
    const double first_beat = 8 * kBeatsPerBar;
    const double last_beat = 12 * kBeatsPerBar;
    for (const ScoreNote& written : melody()) {
        if (written.beat < first_beat || written.beat >= last_beat) continue;
        addNote(track, written.beat, note(written.midi + 12, 0.1, 0.14, timbre, envelope));
    }
}

// Water dripping somewhere in the tunnel: a short sine that jumps up in pitch. (bar, beat, note)
void addDrips(Track& track) {
    struct Drip {
        int bar;
        double beat;
        int midi;
    };
    const Drip drips[] = {{0, 2.5, 96},   {2, 3.25, 93},  {5, 1.5, 98}, {8, 3.0, 94},
                          {10, 0.75, 97}, {13, 2.25, 95}, {14, 3.5, 92}};
    for (const Drip& drip : drips) {
        Tone plip;
        plip.frequency = midiFrequency(drip.midi);
        plip.end_frequency = plip.frequency * 1.6;
        plip.seconds = 0.05;
        plip.gain = 0.25;
        plip.envelope = {0.002, 0.03, 0.0, 0.05};
        addNote(track, drip.bar * kBeatsPerBar + drip.beat, plip);
    }
}

// A low drum every other bar, like a slow heartbeat.
void addPulse(Track& track) {
    const Tone thud = drum(70.0, 42.0, 0.25, 0.35, {0.005, 0.15, 0.0, 0.2});
    for (int bar = 0; bar < kBars; bar += 2) addNote(track, bar * kBeatsPerBar, thud);
}

}  // namespace

std::vector<float> renderRoomMusic() {
    // The lead has a short, quiet echo of its own, as if the room had stone walls.
    Track lead_line(kPieceSamples, true);
    Timbre lead;
    lead.harmonics = {1.0, 0.35, 0.2, 0.08, 0.05};
    lead.harmonic_damping = 2.0;
    lead.vibrato_depth = 0.12;
    addMelody(lead_line, 0, 0.30, lead, {0.015, 0.35, 0.55, 0.15});
    lead_line.echo(beatSample(0.5), 0.25, 0.22);

    Track track(kPieceSamples, true);
    track.add(0, lead_line.samples());

    Timbre pad;
    pad.harmonics = {1.0, 0.25, 0.1};
    addPad(track, 0, 0.065, pad, {0.4, 1.0, 0.8, 0.4});

    addRoomBass(track);
    addArpeggio(track);
    addGlockenspiel(track);
    Noise noise(20250611u);
    addShaker(track, noise);
    track.normaliseLoudness(kLoudness, kPeak);
    return track.samples();
}

std::vector<float> renderTunnelMusic() {
    // The tune and the drips go through the echo; the drone and pulse stay dry so the low end
    // does not blur.
    Track echoing(kPieceSamples, true);
    Timbre reed;
    reed.harmonics = {1.0, 0.0, 0.4, 0.0, 0.2, 0.0, 0.1};  // odd harmonics only: hollow
    reed.vibrato_depth = 0.08;
    reed.vibrato_delay = 0.3;
    addMelody(echoing, -1, 0.30, reed, {0.06, 0.6, 0.7, 0.25});
    addDrips(echoing);
    echoing.echo(beatSample(0.75), 0.45, 0.6);

    Track track(kPieceSamples, true);
    track.add(0, echoing.samples());
    Timbre pad;
    pad.harmonics = {1.0, 0.15};
    pad.vibrato_delay = 0.0;
    addPad(track, -1, 0.08, pad, {0.8, 1.5, 0.85, 0.6});

    // The drone: each bar's bass note held, with a pure sine an octave below for depth.
    Timbre drone;
    drone.harmonics = {1.0, 0.35, 0.1};
    Timbre sub;
    const Envelope drone_envelope{0.3, 1.0, 0.9, 0.3};
    const double bar_seconds = beatSeconds(kBeatsPerBar);
    for (int bar = 0; bar < kBars; ++bar) {
        const double held = bar == kLastBar ? bar_seconds - 0.8 : bar_seconds - 0.1;
        const int bass = chords()[bar].bass;
        addNote(track, bar * kBeatsPerBar, note(bass, held, 0.17, drone, drone_envelope));
        addNote(track, bar * kBeatsPerBar, note(bass - 12, held, 0.14, sub, drone_envelope));
    }
    addPulse(track);
    track.lowPass(1600.0);  // twice: a steeper slope, as if heard through rock
    track.lowPass(1600.0);
    track.normaliseLoudness(kLoudness, kPeak);
    return track.samples();
}

}  // namespace synth
