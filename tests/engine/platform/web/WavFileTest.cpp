// The browser's sound files are read by the engine itself: whole, or refused with the reason the
// desktop gives.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "platform/web/WavFile.h"

namespace {

using df::priv::WavFile;

class WavFileTest : public ::testing::Test {
protected:
    TestFiles files;
    // A whole file of 4410 samples.
    std::string whole() { return files.writeWav("whole.wav", 4410, 22050); }
    std::string wholeBytes() {
        std::ifstream in(whole(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The first `bytes` bytes of the whole file.
    std::string cut(size_t bytes) { return files.write("cut.wav", wholeBytes().substr(0, bytes)); }
    // The whole file with the header's 16-bit field at `offset` set to `value`.
    std::string withHeaderField(size_t offset, char value) {
        std::string bytes = wholeBytes();
        bytes[offset] = value;
        bytes[offset + 1] = 0;
        return files.write("edited.wav", bytes);
    }
};

TEST_F(WavFileTest, ReadsEverySampleOfAWholeFile) {
    WavFile file;
    EXPECT_EQ(file.load(whole()), "");
    EXPECT_EQ(file.channels, 1);
    EXPECT_EQ(file.sample_rate, 22050);
    ASSERT_EQ(file.samples.size(), 4410u);
    // The samples as the file holds them, little-endian after the 44 bytes of the header.
    const std::string bytes = wholeBytes();
    for (std::size_t i : {0u, 49u, 50u, 4409u}) {
        const auto low = static_cast<unsigned char>(bytes[44 + 2 * i]);
        const auto high = static_cast<unsigned char>(bytes[45 + 2 * i]);
        EXPECT_EQ(file.samples[i], static_cast<std::int16_t>(low | (high << 8))) << "sample " << i;
    }
    EXPECT_NE(file.samples[0], file.samples[50]) << "the square wave changes sign";
}

TEST_F(WavFileTest, ReadsTheGamesOwnMusic) {
    WavFile file;
    ASSERT_EQ(file.load("../assets/RoomMusic.wav"), "");
    EXPECT_EQ(file.samples.size(), 705600u);
}

struct Fault {
    const char* what;
    size_t kept_bytes;
    const char* reason;
};

// A header is 44 bytes; the file promises 4410 samples of 2 bytes.
const Fault CUTS[] = {
    {"cut in the samples", 5000, "cut short: 2478 of the 4410 samples its header promises"},
    {"cut in half a sample", 45, "cut short: 0 of the 4410 samples its header promises"},
    {"only the header", 44, "cut short: 0 of the 4410 samples its header promises"},
    {"cut in the header", 30, "not a sound file SFML can read"},
    {"empty", 0, "not a sound file SFML can read"},
};

TEST_F(WavFileTest, AFileCutShortSaysHowShort) {
    for (const Fault& fault : CUTS) {
        WavFile file;
        EXPECT_EQ(file.load(cut(fault.kept_bytes)), fault.reason) << fault.what;
    }
}

TEST_F(WavFileTest, EightBitSamplesAreWidenedToSixteen) {
    // The same data read as 8-bit: twice the samples, each byte centred on 128.
    WavFile file;
    ASSERT_EQ(file.load(withHeaderField(34, 8)), "");
    ASSERT_EQ(file.samples.size(), 8820u);
    const std::string bytes = wholeBytes();
    for (std::size_t i : {0u, 1u, 8819u}) {
        EXPECT_EQ(file.samples[i], (static_cast<unsigned char>(bytes[44 + i]) - 128) * 256) << "sample " << i;
    }
}

TEST_F(WavFileTest, WhatIsNoSoundFileIsRefused) {
    WavFile compressed;
    EXPECT_EQ(compressed.load(withHeaderField(20, 2)), "not a sound file SFML can read");
    WavFile text;
    EXPECT_EQ(text.load(files.write("text.wav", "width = 76\nheight = 17\n")), "not a sound file SFML can read");
    WavFile directory;
    std::filesystem::create_directory(files.path("folder.wav"));
    EXPECT_EQ(directory.load(files.path("folder.wav")), "not a file");
}

}  // namespace
