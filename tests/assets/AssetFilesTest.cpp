// The music and sounds in assets/: their WAV format, lengths, levels and loop points, read by the
// support library's WAV reader rather than through the engine, and checked to be exactly what the
// synthesizer makes. Also that reader and writer themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Wave.h"
#include "core/Rules.h"
#include "support/WaveFile.h"

namespace {

const std::string kAssets = ASSETS_DIR;

/// What a committed asset says about itself; well formed, it fills its RIFF size and its data
/// chunk exactly.
WaveFile readAsset(const std::string& file) {
    WaveFile wave = readWaveFile(kAssets + file);
    if (wave.error.empty() && wave.riff_size + 8 != wave.file_size) {
        wave.error = "RIFF size " + std::to_string(wave.riff_size) + " does not match the file";
    } else if (wave.error.empty() && wave.data_bytes != wave.samples.size() * 2) {
        wave.error = "the data chunk's size does not match its samples";
    }
    return wave;
}

/// The mean size of a step between neighbouring samples over the mean level: bright sounds, with
/// much energy high up, step further for their loudness than dark ones.
double brightness(const std::vector<float>& samples) {
    double level = 0.0;
    double steps = 0.0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        level += std::fabs(samples[i]);
        steps += std::fabs(static_cast<double>(samples[i]) - samples[i - 1]);
    }
    return level == 0.0 ? 0.0 : steps / level;
}

class AudioFile : public testing::TestWithParam<AudioAsset> {};

TEST_P(AudioFile, IsSixteenBitMonoPcmAtAGameRate) {
    const WaveFile wave = readAsset(GetParam().file);
    ASSERT_EQ(wave.error, "");
    EXPECT_EQ(wave.format, 1) << "PCM";
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.bits, 16);
    EXPECT_TRUE(wave.rate == 22050 || wave.rate == 44100) << wave.rate;
    EXPECT_EQ(wave.block_align, 2);
    EXPECT_EQ(wave.byte_rate, wave.rate * 2);
    EXPECT_EQ(wave.data_bytes % 2, 0u);
}

TEST_P(AudioFile, LastsAsLongAsItsUseAllows) {
    const WaveFile wave = readAsset(GetParam().file);
    ASSERT_EQ(wave.error, "");
    if (GetParam().is_music) {
        EXPECT_GE(wave.seconds(), 20.0);
        EXPECT_LE(wave.seconds(), 40.0);
    } else {
        EXPECT_GT(wave.seconds(), 0.1);
        EXPECT_LT(wave.seconds(), 1.5);
    }
}

TEST_P(AudioFile, IsLoudButNeverClips) {
    const WaveFile wave = readAsset(GetParam().file);
    ASSERT_FALSE(wave.samples.empty());
    const double loudest = wave.peak();
    EXPECT_GE(loudest, 0.5) << "too quiet beside the other sounds";
    EXPECT_LE(loudest, 0.95) << "at or near full scale: clipped or no headroom";
}

TEST_P(AudioFile, StartsAndEndsNearSilence) {
    // A sound that starts or stops on a loud sample clicks; a music track is also checked at its
    // loop point below.
    const WaveFile wave = readAsset(GetParam().file);
    ASSERT_FALSE(wave.samples.empty());
    EXPECT_LT(std::fabs(wave.samples.front()), 0.05);
    EXPECT_LT(std::fabs(wave.samples.back()), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Assets, AudioFile, testing::ValuesIn(AUDIO_ASSETS),
                         [](const testing::TestParamInfo<AudioAsset>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST(AudioFiles, TogetherStayUnderSixMegabytes) {
    std::size_t total = 0;
    for (const AudioAsset& audio : AUDIO_ASSETS) total += readWaveFile(kAssets + audio.file).file_size;
    EXPECT_GT(total, 0u);
    EXPECT_LT(total, 6u * 1024u * 1024u);
}

class MusicTracks : public testing::Test {
protected:
    WaveFile room = readAsset(ROOM_MUSIC_FILE);
    WaveFile tunnel = readAsset(TUNNEL_MUSIC_FILE);
};

TEST_F(MusicTracks, HaveTheSameRateAndExactlyTheSameLength) {
    // The game swaps between the two while both play; any drift would move the tune on a swap.
    ASSERT_FALSE(room.samples.empty());
    EXPECT_EQ(room.rate, tunnel.rate);
    EXPECT_EQ(room.samples.size(), tunnel.samples.size());
}

TEST_F(MusicTracks, LoopWithoutAClick) {
    for (const WaveFile* track : {&room, &tunnel}) {
        const std::vector<float>& samples = track->samples;
        ASSERT_GT(samples.size(), 2u);
        float largest_inner_step = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            largest_inner_step = std::max(largest_inner_step, std::fabs(samples[i] - samples[i - 1]));
        }
        const float seam = std::fabs(samples.front() - samples.back());
        EXPECT_LT(seam, 0.02) << "the loop jumps from " << samples.back() << " to " << samples.front();
        EXPECT_LE(seam, largest_inner_step);
    }
}

TEST_F(MusicTracks, TunnelArrangementIsDarkerThanTheRoomOne) {
    ASSERT_FALSE(room.samples.empty());
    ASSERT_FALSE(tunnel.samples.empty());
    EXPECT_LT(brightness(tunnel.samples), 0.8 * brightness(room.samples));
}

// The committed files are what `make assets` writes; a change to the synthesizer that was not
// followed by regenerating them shows up here.
TEST(Synthesizer, WroteTheCommittedAssets) {
    ASSERT_EQ(synth::catalogue().size(), std::size(AUDIO_ASSETS));
    for (const synth::CatalogueEntry& entry : synth::catalogue()) {
        SCOPED_TRACE(entry.file);
        const WaveFile committed = readAsset(entry.file);
        ASSERT_EQ(committed.error, "");
        EXPECT_EQ(committed.rate, static_cast<std::uint32_t>(synth::kSampleRate));
        const std::vector<float> fresh = entry.render();
        ASSERT_EQ(committed.samples.size(), fresh.size());
        // One step of rounding either way allows for another machine's maths library.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            const long expected = std::lround(std::clamp(fresh[i], -1.0f, 1.0f) * 32767.0f);
            if (std::abs(expected - std::lround(committed.samples[i] * 32768.0f)) > 1) ++differing;
        }
        EXPECT_EQ(differing, 0u);
    }
}

TEST(WaveFiles, WrittenAreReadBackClippedToFullScale) {
    const std::string path = "wave-roundtrip.wav";
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.5f, -1.5f};
    std::string error;
    ASSERT_TRUE(writeWaveFile(path, samples, 22050, error)) << error;
    const WaveFile wave = readWaveFile(path);
    std::remove(path.c_str());
    ASSERT_EQ(wave.error, "");
    EXPECT_EQ(wave.riff_size + 8, wave.file_size);
    EXPECT_EQ(wave.rate, 22050u);
    std::vector<long> read;
    for (float sample : wave.samples) read.push_back(std::lround(sample * 32768.0f));
    const std::vector<long> expected = {0, 16384, -16384, 32767, -32767};  // beyond +-1 is clipped
    EXPECT_EQ(read, expected);
}

TEST(WaveFiles, AStoppedWritersDataRunsToTheEndOfTheFile) {
    // OpenAL's wave device fills in the sizes only when it closes the file.
    const std::string path = "wave-unfinished.wav";
    std::string error;
    ASSERT_TRUE(writeWaveFile(path, squareWave(100, 10, 0.5f), 8000, error)) << error;
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(40);  // the data chunk's size
        file.write("\0\0\0\0", 4);
    }
    const WaveFile wave = readWaveFile(path);
    std::remove(path.c_str());
    ASSERT_EQ(wave.error, "");
    EXPECT_EQ(wave.data_bytes, 0u);
    EXPECT_EQ(wave.samples.size(), 100u);
    EXPECT_NEAR(wave.peak(), 0.5, 1e-4);
    EXPECT_NEAR(wave.rms(), 0.5, 1e-4);
    EXPECT_DOUBLE_EQ(wave.seconds(), 100.0 / 8000);
}

TEST(WaveFiles, AFileThatCannotBeWrittenIsReported) {
    std::string error;
    EXPECT_FALSE(writeWaveFile("no-such-folder/x.wav", {0.0f}, 22050, error));
    EXPECT_NE(error.find("no-such-folder/x.wav"), std::string::npos) << error;
}

}  // namespace
