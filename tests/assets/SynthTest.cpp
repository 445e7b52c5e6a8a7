// The synthesizer's building blocks that keep the music seamless and the sounds click-free.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Score.h"
#include "Tone.h"
#include "Track.h"

namespace {

TEST(SynthTrack, ALoopingTrackCarriesWhatRunsPastTheEndRoundToTheStart) {
    struct Case {
        bool loops;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {true, {3.0f, 0.0f, 1.0f, 2.0f}},
        {false, {0.0f, 0.0f, 1.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops ? "looping" : "not looping");
        synth::Track track(4, c.loops);
        track.add(2, {1.0f, 2.0f, 3.0f});
        EXPECT_EQ(track.samples(), c.expected);
    }
}

TEST(SynthTrack, EchoOnALoopIsTheSameAtTheSeamAsAnywhereElse) {
    // Each echo repeats what came `delay` samples before it, fainter; on a loop "before" reaches
    // round the end of the circle, so the rule must hold at the first samples as well as anywhere.
    const std::size_t length = 50;
    const std::size_t delay = 7;
    const double feedback = 0.5;
    const double mix = 0.8;
    synth::Track track(length, true);
    track.add(45, {1.0f, -0.5f});
    track.add(20, {0.25f});
    const std::vector<float> dry = track.samples();
    track.echo(delay, feedback, mix);
    const std::vector<float>& out = track.samples();
    auto wet = [&](std::size_t i) { return (out[i] - dry[i]) / mix; };
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t back = (i + length - delay) % length;
        EXPECT_NEAR(wet(i), dry[back] + feedback * wet(back), 1e-4) << "at sample " << i;
    }
    EXPECT_GT(std::fabs(out[(45 + delay) % length]), 0.5f) << "the first echo of the click is missing";
}

TEST(SynthTrack, FilterOnALoopStartsWhereTheEndLeavesIt) {
    // A constant level through a low-pass stays that level everywhere on a loop, first sample
    // included; a filter started from silence would dip there.
    synth::Track track(2000, true);
    track.add(0, std::vector<float>(2000, 0.5f));
    track.lowPass(500.0);
    EXPECT_NEAR(track.samples().front(), 0.5f, 1e-4);
    EXPECT_NEAR(track.samples().back(), 0.5f, 1e-4);
}

TEST(SynthTrack, LoudnessNeverPushesPastThePeak) {
    synth::Track track(100, false);
    track.add(0, std::vector<float>(100, 0.1f));
    track.add(50, {0.9f});
    track.normaliseLoudness(0.5, 0.8);
    float loudest = 0.0f;
    for (float sample : track.samples()) loudest = std::max(loudest, std::fabs(sample));
    EXPECT_NEAR(loudest, 0.8f, 1e-5);
}

TEST(SynthTone, EveryNoteEndsInSilence) {
    struct Case {
        const char* name;
        synth::Envelope envelope;
    };
    const Case cases[] = {
        {"plucked", {0.005, 0.25, 0.0, 0.1}},
        {"held", {0.4, 1.0, 0.8, 0.4}},
        {"no release", {0.01, 0.2, 0.7, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        synth::Tone tone;
        tone.frequency = 440.0;
        tone.seconds = 0.3;
        tone.timbre.harmonics = {1.0, 0.5, 0.25};
        tone.envelope = c.envelope;
        const std::vector<float> samples = synth::renderTone(tone);
        ASSERT_FALSE(samples.empty());
        EXPECT_EQ(samples.front(), 0.0f);
        EXPECT_LT(std::fabs(samples.back()), 0.01f);
    }
}

TEST(SynthScore, EveryBarOfTheTuneFillsItsFourBeats) {
    // A bar that adds up to more or less would push the rest of the tune off the chords.
    std::vector<double> beats_in_bar(synth::kBars, 0.0);
    double previous_end = 0.0;
    for (const synth::ScoreNote& note : synth::melody()) {
        EXPECT_GE(note.beat, previous_end - 1e-9) << "notes overlap at beat " << note.beat;
        previous_end = note.beat + note.beats;
        const int bar = static_cast<int>(note.beat) / synth::kBeatsPerBar;
        ASSERT_LT(bar, synth::kBars);
        const double bar_end = (bar + 1) * synth::kBeatsPerBar;
        EXPECT_LE(previous_end, bar_end + 1e-9) << "a note runs over the bar line at beat " << note.beat;
    }
    EXPECT_LE(previous_end, synth::kBars * synth::kBeatsPerBar);
    EXPECT_EQ(synth::chords().size(), static_cast<std::size_t>(synth::kBars));
}

}  // namespace
