#include <gtest/gtest.h>

#include <SFML/Audio/InputSoundFile.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "platform/sfml/TrackFile.h"
#include "support/WaveFile.h"

// A music's file read as it streams: a 16-bit PCM wave file straight from the file, anything else
// through SFML's decoder, and either way the samples SFML itself reads, from the start and from
// wherever the track seeks to.
namespace {

// A wave file of `frames` frames of a ramp that differs in every sample, with `extra` (whole
// chunks) between its format and its samples.
std::string rampWave(int channels, int bits, int frames, const std::string& extra = "") {
    std::vector<std::uint32_t> samples;
    for (std::uint32_t sample = 0; sample < static_cast<std::uint32_t>(frames * channels); ++sample)
        samples.push_back(bits == 8 ? sample * 7 % 256 : sample * 37 % 65536);
    return pcmWaveBytes(channels, bits, 22050, samples, extra);
}

// A chunk a wave file may hold besides its format and samples (SFML reads none of an odd size).
const std::string LIST_CHUNK = std::string("LIST") + '\x06' + std::string(3, '\0') + "INFOab";

// What `read` gives from sample `from` on, `chunk` samples a call, up to `count` samples.
template <typename File>
std::vector<short> samplesOf(File& file, unsigned long long from, std::size_t chunk, std::size_t count) {
    file.seek(from);
    std::vector<short> all;
    std::vector<short> part(chunk);
    while (all.size() < count) {
        const auto got = file.read(part.data(), part.size());
        if (got == 0) break;
        all.insert(all.end(), part.begin(), part.begin() + static_cast<std::ptrdiff_t>(got));
    }
    return all;
}

TEST(TrackFileTest, ReadsWhatSfmlReadsFromTheStartAndFromASeek) {
    struct Case {
        const char* name;
        int channels;
        int bits;
        std::string extra;
        bool read_directly;
    };
    const Case cases[] = {
        {"mono, 16 bits, as the game's tracks", 1, 16, "", true},
        {"stereo, 16 bits", 2, 16, "", true},
        {"another chunk before the samples", 1, 16, LIST_CHUNK, true},
        {"8 bits, through SFML's decoder", 1, 8, "", false},
    };
    constexpr int FRAMES = 5000;
    TestFiles files;
    for (const Case& c : cases) {
        const std::string path = files.write("track.wav", rampWave(c.channels, c.bits, FRAMES, c.extra));
        df::priv::TrackFile track;
        sf::InputSoundFile sfml;
        ASSERT_TRUE(track.open(path)) << c.name;
        ASSERT_TRUE(sfml.openFromFile(path)) << c.name;
        EXPECT_EQ(track.isReadDirectly(), c.read_directly) << c.name;
        EXPECT_EQ(track.getChannelCount(), static_cast<unsigned int>(c.channels)) << c.name;
        EXPECT_EQ(track.getSampleRate(), 22050u) << c.name;
        EXPECT_EQ(track.getSampleCount(), static_cast<unsigned long long>(FRAMES * c.channels)) << c.name;
        const std::size_t all = static_cast<std::size_t>(FRAMES * c.channels);
        const std::vector<short> expected = samplesOf(sfml, 0, all, all);
        ASSERT_EQ(expected.size(), all) << c.name;
        EXPECT_EQ(samplesOf(track, 0, 999, all), expected) << c.name;
        // From a seek, to the end: no sample past the file's last.
        const unsigned long long middle = static_cast<unsigned long long>(3210 * c.channels);
        EXPECT_EQ(samplesOf(track, middle, 1000, all), samplesOf(sfml, middle, 1000, all)) << c.name;
        EXPECT_EQ(samplesOf(track, middle, 1000, all).size(), all - middle) << c.name;
    }
}

}  // namespace
