/*
 * Checks that sprites, sounds and music are kept in the engine's resource manager under their
 * labels, and that bad files are refused with a log line giving the path and the reason. The
 * fixture starts the engine through a harness, writes input files into a temporary folder and
 * calls the shared manager through a reference. Results are judged by the return value (0 or -1),
 * by what a lookup gives and by the harness log. The last test draws a loaded sprite through the
 * frame loop and reads the screen back.
 */
#include <gtest/gtest.h>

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

// Two 3 x 3 pictures that cannot be mistaken for each other on screen. The row " e" is one short
// of the width and comes out padded to " e ". With slowdown 2 a picture stays for two frames.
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
    // Searches the whole log so far, so an expected text must hold something of its own case, such
    // as the path or the fault, or an earlier line could satisfy it.
    bool logHas(const std::string& text) const { return harness.logText().find(text) != std::string::npos; }
    // Members are destroyed in reverse order, so the harness goes before the folder holding its
    // files is removed.
    TestFiles files;
    df::Harness harness;
    df::ResourceManager& resources = df::ResourceManager::getInstance();
};

TEST_F(ResourceManagerTest, IsStartedByTheGameManager) {
    EXPECT_TRUE(resources.isStarted());
    df::GameManager::getInstance().shutDown();
    EXPECT_FALSE(resources.isStarted());
    // The sprite text is well-formed, so the -1 comes from the manager being stopped.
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

// A few bytes of header must not stand for gigabytes of picture, nor a sparse file of no room on
// disk for a gigabyte read: past either bound the sprite is refused with one line, at once.
TEST_F(ResourceManagerTest, ASpriteBeyondItsBoundsIsRefusedWithOneLine) {
    // Left open before the frame count, on which the cases differ: 2000 frames make 1000 x 1000 x
    // 2000 = 2000000000 cells, one frame makes exactly the 1000000 allowed.
    const std::string header = "width = 1000\nheight = 1000\nframes = ";
    const std::string huge = files.write("huge-spr.txt", header + "2000\n---\n");
    EXPECT_EQ(resources.loadSprite(huge, "huge"), -1);
    EXPECT_TRUE(logHas("RM::loadSprite(): Error! Sprite file '" + huge +
                       "' line 3: 2000 frames of 1000 x 1000 are 2000000000 cells, more than the 1000000 a sprite "
                       "may have\n"))
        << harness.logText();

    const std::string sparse = files.write("sparse-spr.txt", header + "1\n---\n");
    // Grows the file to 1 GiB without writing the bytes. Its header keeps to the cell bound, so it
    // is the byte bound that refuses it.
    std::filesystem::resize_file(sparse, 1024ull * 1024 * 1024);
    EXPECT_EQ(resources.loadSprite(sparse, "sparse"), -1);
    EXPECT_TRUE(logHas("RM::loadSprite(): Error! Sprite file '" + sparse +
                       "' is 1073741824 bytes, more than the 1048576 a sprite file may be\n"))
        << harness.logText();

    // At both bounds a sprite is still taken.
    std::string largest = header + "1\n---\n";
    // A thousand rows of 1001 bytes after 42 bytes of header make 1001042 bytes, under the 1048576
    // allowed. The assertion below keeps a lowered byte bound from looking like a fault in the
    // cell bound.
    for (int row = 0; row < 1000; ++row) largest += std::string(1000, 'x') + "\n";
    ASSERT_LE(largest.size(), static_cast<size_t>(df::MAX_SPRITE_FILE_BYTES));
    EXPECT_EQ(resources.loadSprite(files.write("largest-spr.txt", largest), "largest"), 0) << harness.logText();
    EXPECT_EQ(resources.getSprite("huge"), nullptr);
    EXPECT_EQ(resources.getSprite("sparse"), nullptr);
}

// A 2 GB sound that takes no room on disk (a sparse file) would be read for most of a minute
// before the first frame: a file past its bound is refused unread, a music's bound larger.
TEST_F(ResourceManagerTest, ASoundOrMusicFileBeyondItsBoundIsRefusedUnread) {
    const std::string huge = files.writeWav("huge.wav");
    // 2147483648 bytes is one more than a signed 32-bit int holds, so the expected log text also
    // shows that the size is reported in full.
    std::filesystem::resize_file(huge, 2ull * 1024 * 1024 * 1024);
    const std::string music = files.writeWav("long.wav");
    // 20 MiB lies between the sound bound of 16 MiB and the music bound of 64 MiB, so the same
    // file must fail as a sound and load as music.
    std::filesystem::resize_file(music, 20ull * 1024 * 1024);
    EXPECT_EQ(resources.loadSound(huge, "Huge"), -1);
    EXPECT_EQ(resources.loadMusic(huge, "HugeTune"), -1);
    EXPECT_EQ(resources.loadSound(music, "Long"), -1);
    EXPECT_EQ(resources.loadMusic(music, "LongTune"), 0) << harness.logText();
    const std::string log = harness.logText();
    EXPECT_TRUE(logHas("RM::loadSound(): Error! Cannot load sound file '" + huge +
                       "': 2147483648 bytes, more than the 16777216 a sound file may be\n"))
        << log;
    EXPECT_TRUE(logHas("RM::loadMusic(): Error! Cannot load music file '" + huge +
                       "': 2147483648 bytes, more than the 67108864 a music file may be\n"))
        << log;
    EXPECT_TRUE(logHas("RM::loadSound(): Error! Cannot load sound file '" + music +
                       "': 20971520 bytes, more than the 16777216 a sound file may be\n"))
        << log;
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
    // The same pointer as before: the refused load did not replace the sprite that callers may
    // already hold.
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

// Whatever the platform decodes, a file that is not there (or a folder in its place) is refused
// before it is asked, with the reason in the one line.
TEST_F(ResourceManagerTest, AMissingAudioFileOrAFolderInItsPlaceIsLoggedAndNotRegistered) {
    std::filesystem::create_directories(files.path("folder.wav"));
    for (const auto& c : {std::make_pair(files.path("absent.wav"), "no such file"),
                          std::make_pair(files.path("folder.wav"), "not a file")}) {
        EXPECT_EQ(resources.loadSound(c.first, "Gone"), -1);
        EXPECT_EQ(resources.loadMusic(c.first, "GoneTune"), -1);
        EXPECT_TRUE(logHas("RM::loadSound(): Error! Cannot load sound file '" + c.first + "': " + c.second + "\n"))
            << harness.logText();
        EXPECT_TRUE(logHas("RM::loadMusic(): Error! Cannot load music file '" + c.first + "': " + c.second + "\n"))
            << harness.logText();
        EXPECT_EQ(resources.getSound("Gone"), nullptr);
    }
}

TEST_F(ResourceManagerTest, UnknownLabelsGiveTheExactWarnings) {
    EXPECT_EQ(resources.getSound("Pain"), nullptr);
    EXPECT_EQ(resources.getMusic("Room"), nullptr);
    EXPECT_TRUE(logHas("RM::getSound(): Warning! Sound 'Pain' not found.\n")) << harness.logText();
    EXPECT_TRUE(logHas("RM::getMusic(): Warning! Music 'Room' not found.\n")) << harness.logText();
}

TEST_F(ResourceManagerTest, AnObjectDrawsItsSpriteCentredAndAnimatesEverySlowdownFrames) {
    ASSERT_EQ(resources.loadSprite(files.write("t.txt", TWO_FRAMES), "t"), 0);
    // The object is not handed to the harness, yet runFrames() draws it: constructing it is enough
    // to put it in the world.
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
    // Slowdown 2 gives each picture two frames, so a cycle takes four and the fifth shows the
    // return to the first picture.
    for (int frame = 0; frame < 5; ++frame) {
        harness.runFrames(1);
        // A 3 x 3 sprite centred on (10, 5) covers columns 9 to 11 and rows 4 to 6, hence the
        // corner (9, 4).
        seen.push_back(pictureAt(9, 4));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{first, first, second, second, first}));
    // Spaces are transparent: nothing is drawn for them.
    harness.runFrames(1);
    // In the grid a space that was drawn looks the same as a cell left alone, so this asks the
    // list of drawn cells instead.
    EXPECT_TRUE(harness.cellsWith(' ').empty());
    for (const df::DrawnCell& cell : harness.frame()) EXPECT_EQ(cell.color, df::GREEN);
}

}  // namespace
