#include <gtest/gtest.h>

#include <SFML/Audio/SoundSource.hpp>
#include <SFML/System/Sleep.hpp>

#include <AL/alc.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "df/Harness.h"
#include "df/Music.h"
#include "df/ResourceManager.h"
#include "df/Sound.h"
#include "platform/sfml/StreamedTrack.h"
#include "support/TextFile.h"

// The desktop's sound and music, through the resource manager as the game loads them.
namespace {

/// The desktop's player of a music: a track of its own.
df::priv::StreamedTrack* trackOf(df::Music* music) { return static_cast<df::priv::StreamedTrack*>(music->getMusic()); }

class SfmlAudioTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(harness.start(), 0); }
    TestFiles files;
    df::Harness harness;
    df::ResourceManager& resources = df::ResourceManager::getInstance();
};

// Each broken file gives -1 and one log line naming it and what is wrong, for sounds and musics
// alike; SFML's own complaint is not a second line. A directory used to hang SFML's decoders, and
// a file cut short used to play as far as it went, with no word.
TEST_F(SfmlAudioTest, EachKindOfBrokenAudioFileGivesOneLineNamingTheFault) {
    const std::string wav = readFileText(files.writeWav("whole.wav", 4410));
    std::filesystem::create_directories(files.path("folder.wav"));
    const struct {
        const char* name;
        std::string path;
        std::string fault;
    } cases[] = {
        {"missing", files.path("absent.wav"), "no such file"},
        {"directory", files.path("folder.wav"), "not a file"},
        {"empty", files.write("empty.wav", ""), "not a sound file SFML can read"},
        {"text", files.write("text.wav", "width = 3\nheight = 1\n"), "not a sound file SFML can read"},
        {"RIFF but no WAVE", files.write("riff.wav", "RIFF this is not audio"), "not a sound file SFML can read"},
        {"header only", files.write("header.wav", wav.substr(0, 44)), "cut short: 0 of the 4410 samples"},
        {"cut in the data", files.write("cut.wav", wav.substr(0, 1000)), "cut short: 478 of the 4410 samples"},
        {"one byte short", files.write("short.wav", wav.substr(0, wav.size() - 1)), "cut short: 4409 of the 4410"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = harness.logText();
        EXPECT_EQ(resources.loadSound(c.path, std::string("sound ") + c.name), -1);
        EXPECT_EQ(resources.loadMusic(c.path, std::string("music ") + c.name), -1);
        std::istringstream added(harness.logText().substr(before.size()));
        std::vector<std::string> lines;
        for (std::string line; std::getline(added, line);) lines.push_back(line);
        ASSERT_EQ(lines.size(), 2u) << harness.logText().substr(before.size());
        EXPECT_EQ(lines[0].rfind("RM::loadSound(): Error! Cannot load sound file '" + c.path + "': " + c.fault, 0), 0u)
            << lines[0];
        EXPECT_EQ(lines[1].rfind("RM::loadMusic(): Error! Cannot load music file '" + c.path + "': " + c.fault, 0), 0u)
            << lines[1];
        EXPECT_EQ(resources.getSound(std::string("sound ") + c.name), nullptr);
    }
    EXPECT_EQ(resources.loadSound(files.write("again.wav", wav), "whole"), 0) << harness.logText();
}

// `wav` (a 44-byte header, mono 16-bit) with the header's sample rate and channels changed.
std::string withHeader(std::string wav, std::uint32_t rate, std::uint16_t channels) {
    auto put = [&wav](std::size_t at, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) wav[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
    };
    put(22, channels, 2);
    put(24, rate, 4);
    put(28, rate * 2u * channels, 4);
    put(32, 2u * channels, 2);
    return wav;
}

// A header may declare in a few bytes what no game's sound is: billions of samples a second or
// thousands of channels, for which SFML would size buffers of gigabytes. Each is refused with one
// line before SFML decodes it; the edges of what a sound may be still load.
TEST_F(SfmlAudioTest, AHeaderOutsideWhatASoundCanBeIsRefusedWithOneLine) {
    const std::string wav = readFileText(files.writeWav("whole.wav", 4410));
    const struct {
        const char* name;
        std::uint32_t rate;
        std::uint16_t channels;
        std::string fault;  // "" when the file loads
    } cases[] = {
        {"the largest rate", 4294967295u, 1, "a sample rate of 4294967295 Hz, outside the 8000 to 192000 Hz"},
        {"just too fast", 192001, 1, "a sample rate of 192001 Hz, outside the 8000 to 192000 Hz a sound may have"},
        {"too slow", 7999, 1, "a sample rate of 7999 Hz, outside"},
        {"the most channels", 44100, 65535, "65535 channels, outside the 1 to 2 a sound may have"},
        {"three channels", 44100, 3, "3 channels, outside the 1 to 2 a sound may have"},
        {"the fastest, in stereo", 192000, 2, ""},
        {"the slowest", 8000, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = files.write(std::string(c.name) + ".wav", withHeader(wav, c.rate, c.channels));
        const std::string before = harness.logText();
        const int expected = c.fault.empty() ? 0 : -1;
        EXPECT_EQ(resources.loadSound(path, std::string("sound ") + c.name), expected);
        EXPECT_EQ(resources.loadMusic(path, std::string("music ") + c.name), expected);
        const std::string added = harness.logText().substr(before.size());
        if (c.fault.empty()) {
            EXPECT_EQ(added, "");
            continue;
        }
        EXPECT_EQ(countOf(added, "\n"), 2) << added;
        EXPECT_EQ(countOf(added, "RM::loadSound(): Error! Cannot load sound file '" + path + "': " + c.fault), 1)
            << added;
        EXPECT_EQ(countOf(added, "RM::loadMusic(): Error! Cannot load music file '" + path + "': " + c.fault), 1)
            << added;
    }
}

TEST_F(SfmlAudioTest, MusicsPlayLoopedAndTheirVolumeReadsBack) {
    ASSERT_EQ(resources.loadMusic(files.writeWav("room.wav"), "Room"), 0);
    ASSERT_EQ(resources.loadMusic(files.writeWav("tunnel.wav"), "Tunnel"), 0);
    df::Music* room = resources.getMusic("Room");
    df::Music* tunnel = resources.getMusic("Tunnel");
    ASSERT_NE(room, nullptr);
    ASSERT_NE(tunnel, nullptr);
    sf::SoundSource* room_stream = room->getMusic();
    room_stream->setVolume(100.0f);
    tunnel->getMusic()->setVolume(0.0f);
    room->play(true);
    tunnel->play(true);
    EXPECT_FLOAT_EQ(room_stream->getVolume(), 100.0f);
    EXPECT_FLOAT_EQ(tunnel->getMusic()->getVolume(), 0.0f);
    EXPECT_TRUE(trackOf(room)->getLoop());
    tunnel->getMusic()->setVolume(100.0f);
    EXPECT_FLOAT_EQ(tunnel->getMusic()->getVolume(), 100.0f);
    room->pause();
    room->stop();
    tunnel->stop();
}

TEST_F(SfmlAudioTest, ALoopedMusicStartsAgainWhenItEnds) {
    // Two copies of a 50 ms clip start together; once the unlooped one has ended, the looped one
    // must have gone round and still be playing.
    const std::string clip = files.writeWav("clip.wav", 2205);
    ASSERT_EQ(resources.loadMusic(clip, "Once"), 0);
    ASSERT_EQ(resources.loadMusic(clip, "Again"), 0);
    df::priv::StreamedTrack* once = trackOf(resources.getMusic("Once"));
    df::priv::StreamedTrack* again = trackOf(resources.getMusic("Again"));
    resources.getMusic("Once")->play(false);
    resources.getMusic("Again")->play(true);
    for (int waited = 0; waited < 5000 && once->getStatus() != sf::SoundSource::Stopped; waited += 10) {
        sf::sleep(sf::milliseconds(10));
    }
    ASSERT_EQ(once->getStatus(), sf::SoundSource::Stopped) << "the audio device never played the clip";
    // A busy machine may catch it just at the wrap: give it a short while to be seen playing
    // inside the clip again.
    bool went_round = false;
    for (int waited = 0; waited < 1000 && !went_round; waited += 10) {
        went_round = again->getStatus() == sf::SoundSource::Playing && again->getPlayingOffset() < again->getDuration();
        if (!went_round) sf::sleep(sf::milliseconds(10));
    }
    EXPECT_TRUE(went_round);
}

// The mixer runs at the rate of what it plays, no faster: the game's sounds are all 22050 Hz, and
// OpenAL's 44100 Hz would mix twice their samples. A faster sound raises it, and it stays there.
TEST_F(SfmlAudioTest, TheMixerRunsAtTheHighestRateOfTheSoundsAndMusicsLoaded) {
    const auto mixing_rate = [] {
        ALCcontext* context = alcGetCurrentContext();
        ALCint rate = 0;
        if (context) alcGetIntegerv(alcGetContextsDevice(context), ALC_FREQUENCY, 1, &rate);
        return rate;
    };
    ASSERT_EQ(resources.loadSound(files.writeWav("coin.wav", 2205, 22050), "Coin"), 0);
    EXPECT_EQ(mixing_rate(), 22050);
    ASSERT_EQ(resources.loadMusic(files.writeWav("fast.wav", 4410, 44100), "Fast"), 0);
    EXPECT_EQ(mixing_rate(), 44100);
    ASSERT_EQ(resources.loadMusic(files.writeWav("room.wav", 2205, 22050), "Room"), 0);
    EXPECT_EQ(mixing_rate(), 44100);
}

}  // namespace

namespace {

// Runs in a fresh process (the audio library reads its settings once): with no usable audio
// device the game loads and plays everything silently, logs one line and prints nothing.
void playWithoutAudioDevice(const char* driver) {
    TestFiles files;
    // The system sound library, given an empty configuration, finds no device on any machine.
    setenv("ALSA_CONFIG_PATH", files.write("empty-alsa.conf", "").c_str(), 1);
    setenv("ALSOFT_DRIVERS", driver, 1);
    df::Harness harness;
    if (harness.start() != 0) std::exit(2);
    df::ResourceManager& resources = df::ResourceManager::getInstance();
    const std::string wav = files.writeWav("beep.wav");
    if (resources.loadSound(wav, "Beep") != 0 || resources.loadMusic(wav, "Room") != 0 ||
        resources.loadMusic(wav, "Tunnel") != 0)
        std::exit(3);
    resources.getSound("Beep")->play(false);
    resources.getSound("Beep")->play(false);
    resources.getMusic("Room")->getMusic()->setVolume(0.0f);
    resources.getMusic("Room")->play(true);
    resources.getMusic("Tunnel")->play(true);
    harness.runFrames(3);
    // Anything that went on failing (and writing) while the game plays is given time to.
    sf::sleep(sf::milliseconds(300));
    harness.runFrames(3);
    // No music starts: two streaming threads reporting failures at once once corrupted the heap.
    for (const char* label : {"Room", "Tunnel"}) {
        if (resources.getMusic(label)->getMusic()->getStatus() != sf::SoundSource::Stopped) std::exit(6);
    }
    const std::string log = harness.logText();
    const std::string line = "Audio: no audio device could be opened; the game runs silent\n";
    const size_t at = log.find(line);
    if (at == std::string::npos || log.find(line, at + 1) != std::string::npos) std::exit(4);
    if (log.find("SFML:") != std::string::npos) std::exit(5);
    std::exit(0);
}

TEST(AudioDeviceTest, WithoutADeviceTheGameRunsSilentWithOneLogLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* driver : {"alsa", "no-such-driver"}) {
        EXPECT_EXIT(playWithoutAudioDevice(driver), ::testing::ExitedWithCode(0), "^$") << driver;
    }
}

// The room and tunnel tracks as OpenAL's wave-file device hears them, in a fresh process: the
// tunnel track is the room track turned upside down, so while both are heard they cancel to
// silence, exactly when every sample of one meets its own of the other. The room track is noise
// that is never quiet, so a gap shows, and that never repeats within the track, so a track off
// by any number of samples (a whole streamed buffer among them) shows too.
namespace fs = std::filesystem;

constexpr int TRACK_RATE = 44100;
// Not a whole number of the streamed buffers (a second each), nor they of it.
constexpr int TRACK_SAMPLES = TRACK_RATE * 3 / 10;
constexpr float NOISE_LEAST = 0.2f;
constexpr float NOISE_MOST = 0.5f;
// Past the first second a track streams (one buffer) and the half second its refills wait.
constexpr int JOIN_AFTER_MS = 1700;

std::string heardTracksPath(long game_pid) {
    return (fs::temp_directory_path() / ("delvix-heard-tracks-" + std::to_string(game_pid) + ".wav")).string();
}

void playTracksIntoAWaveFile(const std::string& wave) {
    TestFiles files;
    std::vector<float> room(TRACK_SAMPLES);
    std::mt19937 noise(27);
    std::uniform_real_distribution<float> size(NOISE_LEAST, NOISE_MOST);
    for (float& sample : room) sample = (noise() % 2 == 0 ? 1.0f : -1.0f) * size(noise);
    std::vector<float> tunnel(room.size());
    for (size_t index = 0; index < room.size(); ++index) tunnel[index] = -room[index];
    std::string error;
    if (!writeWaveFile(files.path("room.wav"), room, TRACK_RATE, error) ||
        !writeWaveFile(files.path("tunnel.wav"), tunnel, TRACK_RATE, error))
        std::exit(2);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF",
           files
               .write("alsoft.conf", "[general]\ndrivers = wave\nfrequency = " + std::to_string(TRACK_RATE) +
                                         "\n[wave]\nfile = " + wave + "\n")
               .c_str(),
           1);
    df::Harness harness;
    if (harness.start() != 0) std::exit(3);
    df::ResourceManager& resources = df::ResourceManager::getInstance();
    if (resources.loadMusic(files.path("room.wav"), "Room") != 0 ||
        resources.loadMusic(files.path("tunnel.wav"), "Tunnel") != 0)
        std::exit(4);
    df::Music* room_music = resources.getMusic("Room");
    df::Music* tunnel_music = resources.getMusic("Tunnel");
    room_music->getMusic()->setVolume(100.0f);
    tunnel_music->getMusic()->setVolume(0.0f);
    room_music->play(true);
    // The tunnel track joins later, as it may in the game: once the room track's first buffer has
    // been played and queued again, so the place it joins at counts what went round the queue.
    sf::sleep(sf::milliseconds(JOIN_AFTER_MS));
    tunnel_music->play(true);
    sf::sleep(sf::milliseconds(700));
    tunnel_music->getMusic()->setVolume(100.0f);
    sf::sleep(sf::milliseconds(700));
    room_music->stop();
    tunnel_music->stop();
    // The device writes the file's sizes when it closes, at exit.
    std::exit(0);
}

TEST(AudioDeviceTest, TheTracksLoopWithoutAGapAndStaySampleAligned) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string wave = heardTracksPath(static_cast<long>(getpid()));
    // The statement runs in a child of this process, which names the file after its parent.
    EXPECT_EXIT(playTracksIntoAWaveFile(heardTracksPath(static_cast<long>(getppid()))), ::testing::ExitedWithCode(0),
                "^$");
    const WaveFile heard = readWaveFile(wave);
    fs::remove(wave);
    ASSERT_EQ(heard.error, "");
    ASSERT_GT(heard.channels, 0);
    const size_t channels = static_cast<size_t>(heard.channels);
    const size_t frames = heard.samples.size() / channels;
    const size_t rate = static_cast<size_t>(heard.rate);
    ASSERT_EQ(rate, static_cast<size_t>(TRACK_RATE));
    const auto level = [&](size_t frame) { return std::fabs(heard.samples[frame * channels]); };
    size_t first_loud = 0;
    while (first_loud < frames && level(first_loud) < 0.05) ++first_loud;
    ASSERT_LT(first_loud, frames) << "nothing was heard";
    // The room track alone, across the ends of its first buffers: no run of silence.
    const size_t alone_end = first_loud + rate * JOIN_AFTER_MS / 1000 - rate / 10;
    ASSERT_LT(alone_end, frames);
    size_t quiet_run = 0, longest_quiet = 0;
    for (size_t frame = first_loud; frame < alone_end; ++frame) {
        quiet_run = level(frame) < 0.02 ? quiet_run + 1 : 0;
        longest_quiet = std::max(longest_quiet, quiet_run);
    }
    EXPECT_LE(longest_quiet, 4u) << "a gap in the room track";
    // Then both, cancelling: the last sound heard comes when the tunnel track is turned up, well
    // before the end, and after it the file holds silence to the tracks' stop.
    size_t last_loud = frames;
    while (last_loud > 0 && level(last_loud - 1) < 0.01) --last_loud;
    EXPECT_GE(last_loud, alone_end);
    EXPECT_LE(last_loud + rate / 3, frames) << "the tracks did not cancel: they are not sample-aligned";
}

}  // namespace
