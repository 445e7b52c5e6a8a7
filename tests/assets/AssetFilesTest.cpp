// The music and sounds in assets/: their WAV format, lengths, levels and loop points, read byte by
// byte here rather than through the engine, and checked to be exactly what the synthesizer makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Wave.h"
#include "core/Rules.h"

namespace {

const std::string kAssets = ASSETS_DIR;

std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t u32(const std::vector<unsigned char>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::uint16_t u16(const std::vector<unsigned char>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

/// What a WAV file says about itself, and its samples when they are 16-bit.
struct WaveInfo {
    std::string error;  // empty when the file is a well-formed RIFF WAVE with "fmt " and "data"
    std::size_t file_size = 0;
    int format = 0;
    int channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t byte_rate = 0;
    int block_align = 0;
    int bits = 0;
    std::uint32_t data_bytes = 0;
    std::vector<std::int16_t> samples;

    double seconds() const { return rate == 0 ? 0.0 : static_cast<double>(samples.size()) / rate; }
};

WaveInfo readWave(const std::string& path) {
    WaveInfo info;
    const std::vector<unsigned char> bytes = readBytes(path);
    info.file_size = bytes.size();
    auto tagAt = [&bytes](std::size_t at) { return std::string(bytes.begin() + at, bytes.begin() + at + 4); };
    if (bytes.size() < 12 || tagAt(0) != "RIFF" || tagAt(8) != "WAVE") {
        info.error = "not a RIFF WAVE file";
        return info;
    }
    if (u32(bytes, 4) + 8 != bytes.size()) {
        info.error = "RIFF size " + std::to_string(u32(bytes, 4)) + " does not match the file";
        return info;
    }
    bool have_format = false;
    bool have_data = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string tag = tagAt(at);
        const std::uint32_t size = u32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) {
            info.error = "chunk '" + tag + "' runs past the end";
            return info;
        }
        if (tag == "fmt " && size >= 16) {
            have_format = true;
            info.format = u16(bytes, body);
            info.channels = u16(bytes, body + 2);
            info.rate = u32(bytes, body + 4);
            info.byte_rate = u32(bytes, body + 8);
            info.block_align = u16(bytes, body + 12);
            info.bits = u16(bytes, body + 14);
        } else if (tag == "data") {
            have_data = true;
            info.data_bytes = size;
            if (info.bits == 16) {
                for (std::size_t i = 0; i + 1 < size; i += 2) {
                    info.samples.push_back(static_cast<std::int16_t>(u16(bytes, body + i)));
                }
            }
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    if (!have_format || !have_data) info.error = "missing the 'fmt ' or 'data' chunk";
    return info;
}

double fullScale(int sample) { return std::abs(sample) / 32768.0; }

double peak(const std::vector<std::int16_t>& samples) {
    int loudest = 0;
    for (std::int16_t sample : samples) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    return loudest / 32768.0;
}

/// The mean size of a step between neighbouring samples over the mean level: bright sounds, with
/// much energy high up, step further for their loudness than dark ones.
double brightness(const std::vector<std::int16_t>& samples) {
    double level = 0.0;
    double steps = 0.0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        level += std::abs(static_cast<double>(samples[i]));
        steps += std::abs(static_cast<double>(samples[i]) - samples[i - 1]);
    }
    return level == 0.0 ? 0.0 : steps / level;
}

class AudioFile : public testing::TestWithParam<AudioAsset> {};

TEST_P(AudioFile, IsSixteenBitMonoPcmAtAGameRate) {
    const WaveInfo wave = readWave(kAssets + GetParam().file);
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
    const WaveInfo wave = readWave(kAssets + GetParam().file);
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
    const WaveInfo wave = readWave(kAssets + GetParam().file);
    ASSERT_FALSE(wave.samples.empty());
    const double loudest = peak(wave.samples);
    EXPECT_GE(loudest, 0.5) << "too quiet beside the other sounds";
    EXPECT_LE(loudest, 0.95) << "at or near full scale: clipped or no headroom";
}

TEST_P(AudioFile, StartsAndEndsNearSilence) {
    // A sound that starts or stops on a loud sample clicks; a music track is also checked at its
    // loop point below.
    const WaveInfo wave = readWave(kAssets + GetParam().file);
    ASSERT_FALSE(wave.samples.empty());
    EXPECT_LT(fullScale(wave.samples.front()), 0.05);
    EXPECT_LT(fullScale(wave.samples.back()), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Assets, AudioFile, testing::ValuesIn(AUDIO_ASSETS),
                         [](const testing::TestParamInfo<AudioAsset>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST(AudioFiles, TogetherStayUnderSixMegabytes) {
    std::size_t total = 0;
    for (const AudioAsset& audio : AUDIO_ASSETS) total += readBytes(kAssets + audio.file).size();
    EXPECT_GT(total, 0u);
    EXPECT_LT(total, 6u * 1024u * 1024u);
}

class MusicTracks : public testing::Test {
protected:
    WaveInfo room = readWave(kAssets + ROOM_MUSIC_FILE);
    WaveInfo tunnel = readWave(kAssets + TUNNEL_MUSIC_FILE);
};

TEST_F(MusicTracks, HaveTheSameRateAndExactlyTheSameLength) {
    // The game swaps between the two while both play; any drift would move the tune on a swap.
    ASSERT_FALSE(room.samples.empty());
    EXPECT_EQ(room.rate, tunnel.rate);
    EXPECT_EQ(room.samples.size(), tunnel.samples.size());
}

TEST_F(MusicTracks, LoopWithoutAClick) {
    for (const WaveInfo* track : {&room, &tunnel}) {
        const std::vector<std::int16_t>& samples = track->samples;
        ASSERT_GT(samples.size(), 2u);
        int largest_inner_step = 0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            largest_inner_step = std::max(largest_inner_step, std::abs(samples[i] - samples[i - 1]));
        }
        const int seam = std::abs(samples.front() - samples.back());
        EXPECT_LT(fullScale(seam), 0.02) << "the loop jumps from " << samples.back() << " to " << samples.front();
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
        const WaveInfo committed = readWave(kAssets + entry.file);
        ASSERT_EQ(committed.error, "");
        EXPECT_EQ(committed.rate, static_cast<std::uint32_t>(synth::kSampleRate));
        const std::vector<float> fresh = entry.render();
        ASSERT_EQ(committed.samples.size(), fresh.size());
        // One step of rounding either way allows for another machine's maths library.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            const long expected = std::lround(std::clamp(fresh[i], -1.0f, 1.0f) * 32767.0f);
            if (std::abs(expected - committed.samples[i]) > 1) ++differing;
        }
        EXPECT_EQ(differing, 0u);
    }
}

TEST(Synthesizer, WritesAFileTheReaderAccepts) {
    const std::string path = "synth-roundtrip.wav";
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.5f, -1.5f};
    std::string error;
    ASSERT_TRUE(synth::writeWave(path, samples, error)) << error;
    const WaveInfo wave = readWave(path);
    std::remove(path.c_str());
    ASSERT_EQ(wave.error, "");
    const std::vector<std::int16_t> expected = {0, 16384, -16384, 32767, -32767};  // beyond +-1 is clipped
    EXPECT_EQ(wave.samples, expected);
}

TEST(Synthesizer, ReportsAFileItCannotWrite) {
    std::string error;
    EXPECT_FALSE(synth::writeWave("no-such-folder/x.wav", {0.0f}, error));
    EXPECT_NE(error.find("no-such-folder/x.wav"), std::string::npos) << error;
}

}  // namespace
