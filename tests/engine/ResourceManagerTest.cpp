#include <gtest/gtest.h>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundSource.hpp>
#include <SFML/System/Sleep.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "df/GameManager.h"
#include "df/Harness.h"
#include "df/Music.h"
#include "df/Object.h"
#include "df/ResourceManager.h"
#include "df/Sound.h"
#include "df/Sprite.h"
#include "support/TextFile.h"

namespace {

const char* const TWO_FRAMES =
    "width = 3\n"
    "height = 3\n"
    "frames = 2\n"
    "color = green\n"
    "slowdown = 2\n"
    "---\n"
    " a \n"
    "bcd\n"
    " e\n"
    "---\n"
    "123\n"
    "4 6\n"
    "789\n";

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(harness.start(), 0); }
    bool logHas(const std::string& text) const { return harness.logText().find(text) != std::string::npos; }
    TestFiles files;
    df::Harness harness;
    df::ResourceManager& resources = df::ResourceManager::getInstance();
};

TEST_F(ResourceManagerTest, IsStartedByTheGameManager) {
    EXPECT_TRUE(resources.isStarted());
    df::GameManager::getInstance().shutDown();
    EXPECT_FALSE(resources.isStarted());
    EXPECT_EQ(resources.loadSprite(files.write("s.txt", TWO_FRAMES), "s"), -1);
}

TEST_F(ResourceManagerTest, ASpriteLoadsUnderItsLabel) {
    ASSERT_EQ(resources.loadSprite(files.write("thing-spr.txt", TWO_FRAMES), "thing"), 0);
    const df::Sprite* sprite = resources.getSprite("thing");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->label, "thing");
    EXPECT_EQ(sprite->frames.size(), 2u);
    EXPECT_EQ(resources.getSprite("other"), nullptr);
    EXPECT_EQ(resources.unloadSprite("thing"), 0);
    EXPECT_EQ(resources.getSprite("thing"), nullptr);
    EXPECT_EQ(resources.unloadSprite("thing"), -1);
}

TEST_F(ResourceManagerTest, ABadSpriteFileIsLoggedWithFileLineAndFaultAndNotRegistered) {
    for (const auto& c : {std::make_pair("width=2\nheight=1\nframes=1\n---\nabc\n", "line 5: line longer than width 2"),
                          std::make_pair("width=1\nheight=1\nframes=2\n---\nx\n", "line 6: missing frame 2 of 2"),
                          std::make_pair("width=1\nheight=1\nframes=x\n", "line 3: bad frames 'x'")}) {
        const std::string path = files.write("bad-spr.txt", c.first);
        EXPECT_EQ(resources.loadSprite(path, "bad"), -1) << c.second;
        EXPECT_TRUE(logHas("RM::loadSprite(): Error! Sprite file '" + path + "' " + c.second)) << harness.logText();
        EXPECT_EQ(resources.getSprite("bad"), nullptr);
    }
}

TEST_F(ResourceManagerTest, AMissingSpriteFileIsLogged) {
    // A directory in its place reads as an empty stream: it is no sprite file either.
    std::filesystem::create_directories(files.path("folder-spr.txt"));
    for (const std::string& path : {files.path("absent-spr.txt"), files.path("folder-spr.txt")}) {
        EXPECT_EQ(resources.loadSprite(path, "absent"), -1);
        EXPECT_TRUE(logHas("RM::loadSprite(): Error! Cannot open sprite file '" + path + "'\n")) << harness.logText();
    }
}

TEST_F(ResourceManagerTest, ASecondLoadUnderALabelIsRefused) {
    const std::string path = files.write("s.txt", TWO_FRAMES);
    ASSERT_EQ(resources.loadSprite(path, "s"), 0);
    const df::Sprite* first = resources.getSprite("s");
    EXPECT_EQ(resources.loadSprite(path, "s"), -1);
    EXPECT_TRUE(logHas("label 's' already in use")) << harness.logText();
    EXPECT_EQ(resources.getSprite("s"), first);

    const std::string wav = files.writeWav("beep.wav");
    ASSERT_EQ(resources.loadSound(wav, "Beep"), 0);
    EXPECT_EQ(resources.loadSound(wav, "Beep"), -1);
    ASSERT_EQ(resources.loadMusic(wav, "Tune"), 0);
    EXPECT_EQ(resources.loadMusic(wav, "Tune"), -1);
    EXPECT_TRUE(logHas("Sound label 'Beep' already in use")) << harness.logText();
    EXPECT_TRUE(logHas("Music label 'Tune' already in use")) << harness.logText();
}

TEST_F(ResourceManagerTest, SoundsLoadFromWavAndPlayOverlapping) {
    ASSERT_EQ(resources.loadSound(files.writeWav("coin.wav"), "Coin"), 0);
    df::Sound* coin = resources.getSound("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getLabel(), "Coin");
    for (int i = 0; i < 12; ++i) coin->play(false);  // more plays than voices
    EXPECT_EQ(coin->getPlayCount(), 12);
    coin->stop();
}

TEST_F(ResourceManagerTest, MissingOrBrokenAudioFilesAreLoggedAndNotRegistered) {
    const std::string missing = files.path("absent.wav");
    const std::string broken = files.write("broken.wav", "RIFF this is not audio");
    EXPECT_EQ(resources.loadSound(missing, "Gone"), -1);
    EXPECT_EQ(resources.loadSound(broken, "Broken"), -1);
    EXPECT_EQ(resources.loadMusic(missing, "GoneTune"), -1);
    EXPECT_EQ(resources.loadMusic(broken, "BrokenTune"), -1);
    EXPECT_TRUE(logHas("RM::loadSound(): Error! Cannot load sound file '" + missing + "'")) << harness.logText();
    EXPECT_TRUE(logHas("RM::loadSound(): Error! Cannot load sound file '" + broken + "'")) << harness.logText();
    EXPECT_TRUE(logHas("RM::loadMusic(): Error! Cannot load music file '" + missing + "'")) << harness.logText();
    EXPECT_TRUE(logHas("RM::loadMusic(): Error! Cannot load music file '" + broken + "'")) << harness.logText();
}

// Each broken file gives -1 and one log line naming it and what is wrong, for sounds and musics
// alike; SFML's own complaint is not a second line. A directory used to hang SFML's decoders, and
// a file cut short used to play as far as it went, with no word.
TEST_F(ResourceManagerTest, EachKindOfBrokenAudioFileGivesOneLineNamingTheFault) {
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

TEST_F(ResourceManagerTest, UnknownLabelsGiveTheExactWarnings) {
    EXPECT_EQ(resources.getSound("Pain"), nullptr);
    EXPECT_EQ(resources.getMusic("Room"), nullptr);
    EXPECT_TRUE(logHas("RM::getSound(): Warning! Sound 'Pain' not found.\n")) << harness.logText();
    EXPECT_TRUE(logHas("RM::getMusic(): Warning! Music 'Room' not found.\n")) << harness.logText();
}

TEST_F(ResourceManagerTest, MusicStreamsPlayLoopedAndTheirVolumeReadsBack) {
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
    EXPECT_TRUE(room->getMusic()->getLoop());
    tunnel->getMusic()->setVolume(100.0f);
    EXPECT_FLOAT_EQ(tunnel->getMusic()->getVolume(), 100.0f);
    room->pause();
    room->stop();
    tunnel->stop();
}

TEST_F(ResourceManagerTest, ALoopedMusicStartsAgainWhenItEnds) {
    // Two copies of a 50 ms clip start together; once the unlooped one has ended, the looped one
    // must have gone round and still be playing.
    const std::string clip = files.writeWav("clip.wav", 2205);
    ASSERT_EQ(resources.loadMusic(clip, "Once"), 0);
    ASSERT_EQ(resources.loadMusic(clip, "Again"), 0);
    sf::Music* once = resources.getMusic("Once")->getMusic();
    sf::Music* again = resources.getMusic("Again")->getMusic();
    resources.getMusic("Once")->play(false);
    resources.getMusic("Again")->play(true);
    for (int waited = 0; waited < 5000 && once->getStatus() != sf::SoundSource::Stopped; waited += 10) {
        sf::sleep(sf::milliseconds(10));
    }
    ASSERT_EQ(once->getStatus(), sf::SoundSource::Stopped) << "the audio device never played the clip";
    // The stream reports its new round a little after the wrap (its offset briefly runs past the
    // end), and a busy machine may catch it between buffers: give it a short while to be seen
    // playing inside the clip again.
    bool went_round = false;
    for (int waited = 0; waited < 1000 && !went_round; waited += 10) {
        went_round = again->getStatus() == sf::SoundSource::Playing && again->getPlayingOffset() < again->getDuration();
        if (!went_round) sf::sleep(sf::milliseconds(10));
    }
    EXPECT_TRUE(went_round);
}

TEST_F(ResourceManagerTest, AnObjectDrawsItsSpriteCentredAndAnimatesEverySlowdownFrames) {
    ASSERT_EQ(resources.loadSprite(files.write("t.txt", TWO_FRAMES), "t"), 0);
    auto* object = new df::Object;
    object->setPosition(df::Vector(10, 5));
    ASSERT_EQ(object->setSprite("t"), 0);

    auto pictureAt = [this](int x, int y) {
        std::string picture;
        for (int row = y; row < y + 3; ++row)
            picture += harness.grid()[static_cast<size_t>(row)].substr(static_cast<size_t>(x), 3) + "|";
        return picture;
    };
    const std::string first = " a |bcd| e |";
    const std::string second = "123|4 6|789|";
    std::vector<std::string> seen;
    for (int frame = 0; frame < 5; ++frame) {
        harness.runFrames(1);
        seen.push_back(pictureAt(9, 4));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{first, first, second, second, first}));
    // Spaces are transparent: nothing is drawn for them.
    harness.runFrames(1);
    EXPECT_TRUE(harness.cellsWith(' ').empty());
    for (const df::DrawnCell& cell : harness.frame()) EXPECT_EQ(cell.color, df::GREEN);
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
    // A music streams from a thread of its own, which would go on failing (and writing) while
    // the game plays: give it time to.
    sf::sleep(sf::milliseconds(300));
    harness.runFrames(3);
    // No stream starts: two streaming threads reporting failures at once once corrupted the heap.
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

}  // namespace
