// The assets as the engine sees them: the title picture parses and sits in the view below the HUD
// rows, and every sound and music opens.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "core/Rules.h"
#include "df/Harness.h"
#include "df/Music.h"
#include "df/ResourceManager.h"
#include "df/Sprite.h"
#include "df/ViewObject.h"
#include "support/TextFile.h"

#include "platform/sfml/StreamedTrack.h"

namespace {

const std::string kTitleFile = std::string(ASSETS_DIR) + TITLE_SPRITE_FILE;
// The size the headless screen is expected to have; the row count is checked against the real grid
// in TitleOnScreen.
constexpr int kViewColumns = 80;
constexpr int kViewRows = 24;
constexpr int kHudRows = 3;  // rows 0-2 hold the counters during a run

// Parses the file's text directly, with no engine started. Callers assert the result before they
// look at the sprite.
df::Result parseTitle(df::Sprite& sprite) { return df::parseSprite(readFileText(kTitleFile), sprite); }

TEST(TitlePicture, ParsesAsAnAnimatedSprite) {
    df::Sprite sprite;
    const df::Result parsed = parseTitle(sprite);
    ASSERT_TRUE(parsed) << parsed.reason();
    ASSERT_GE(sprite.frames.size(), 2u);
    EXPECT_GT(sprite.slowdown, 0) << "a slowdown of 0 would hold the first frame";
    // A set keeps one copy of equal pictures, so three frames of which two match would leave 2
    // entries against 3 frames and fail.
    std::set<std::vector<std::string>> distinct;
    for (const df::Frame& frame : sprite.frames) distinct.insert(frame.rows);
    EXPECT_EQ(distinct.size(), sprite.frames.size()) << "two frames are the same picture";
}

// Each frame is searched, since the animation replaces the whole picture and a hint missing from
// one frame would blink.
TEST(TitlePicture, EveryFrameTellsThePlayerTheKeys) {
    df::Sprite sprite;
    const df::Result parsed = parseTitle(sprite);
    ASSERT_TRUE(parsed) << parsed.reason();
    for (const df::Frame& frame : sprite.frames) {
        std::string picture;
        // The line break keeps a hint from matching across the end of one row and the start of the
        // next.
        for (const std::string& row : frame.rows) picture += row + "\n";
        EXPECT_NE(picture.find("P - play"), std::string::npos);
        EXPECT_NE(picture.find("Q - quit"), std::string::npos);
    }
}

// Checks the placement by arithmetic alone, for both ways of halving an odd size. A height of 17
// around row 12 puts the top at 12 - 8 = 4 or at 12 - 9 = 3, and both clear the HUD. An even
// height gives the same top twice.
TEST(TitlePicture, FitsTheViewBelowTheHudWhicheverWayTheCentreRounds) {
    df::Sprite sprite;
    const df::Result parsed = parseTitle(sprite);
    ASSERT_TRUE(parsed) << parsed.reason();
    const int width = sprite.width;
    const int height = sprite.height;
    const int centre_x = kViewColumns / 2;
    const int centre_y = kViewRows / 2;
    for (int rounding : {0, 1}) {
        const int top = centre_y - (height + rounding) / 2;
        const int left = centre_x - (width + rounding) / 2;
        EXPECT_GE(top, kHudRows);
        // Subtracting 1 gives the last row covered: a top of 4 and a height of 17 end on row 20.
        EXPECT_LT(top + height - 1, kViewRows);
        EXPECT_GE(left, 0);
        EXPECT_LT(left + width - 1, kViewColumns);
    }
}

// Draws its picture the way the title screen does: a view object at the centre of the view that
// shows only its sprite.
class CentredPicture : public df::ViewObject {
public:
    // The sprite is found by its label, so it must be loaded before this object is constructed.
    CentredPicture() {
        setSprite(TITLE_SPRITE_LABEL);
        setLocation(df::CENTER_CENTER);
    }
    int draw() override { return df::Object::draw(); }
};

// Joins the visible characters of all rows. Dropping the spaces lets a picture be compared with
// the screen whatever its position and padding.
std::string nonBlank(const std::vector<std::string>& grid) {
    std::string cells;
    for (const std::string& row : grid) {
        for (char cell : row) {
            if (cell != ' ') cells += cell;
        }
    }
    return cells;
}

// The title picture on a headless screen, one frame drawn.
class TitleOnScreen : public testing::Test {
protected:
    // The order matters: the engine starts, the sprite is loaded under its label, the object that
    // uses it is created, and one frame is run so that the grid has a picture to read.
    void SetUp() override {
        ASSERT_EQ(harness.start(), 0);
        ASSERT_EQ(df::ResourceManager::getInstance().loadSprite(kTitleFile, TITLE_SPRITE_LABEL), 0);
        sprite = df::ResourceManager::getInstance().getSprite(TITLE_SPRITE_LABEL);
        ASSERT_NE(sprite, nullptr);
        new CentredPicture;
        harness.runFrames(1);
    }

    df::Harness harness;
    // Borrowed from the resource manager and not deleted here; the tests read the expected picture
    // and the slowdown from it.
    const df::Sprite* sprite = nullptr;
};

TEST_F(TitleOnScreen, LeavesTheHudRowsEmptyAndShowsAllOfItself) {
    const std::vector<std::string> grid = harness.grid();
    ASSERT_EQ(grid.size(), static_cast<std::size_t>(kViewRows));
    for (int row = 0; row < kHudRows; ++row) {
        // Finding no character other than a space means the row is blank.
        EXPECT_EQ(grid[static_cast<std::size_t>(row)].find_first_not_of(' '), std::string::npos)
            << "row " << row << ": " << grid[static_cast<std::size_t>(row)];
    }
    bool keys_shown = false;
    // The hint may stand on whichever row the centring gives it, so the whole grid is searched.
    for (const std::string& row : grid) keys_shown = keys_shown || row.find("P - play") != std::string::npos;
    EXPECT_TRUE(keys_shown);
    // Nothing of the first frame is cut off at an edge of the view.
    EXPECT_EQ(nonBlank(grid).size(), nonBlank(sprite->frames.front().rows).size());
}

TEST_F(TitleOnScreen, Animates) {
    const std::vector<std::string> first = harness.grid();
    bool changed = false;
    // Waits a bounded time for the first change. With a slowdown of 5 it runs at most 11 frames,
    // two slowdown periods and one to spare, and stops as soon as the grid differs.
    for (int frame = 0; frame < sprite->slowdown * 2 + 1 && !changed; ++frame) {
        harness.runFrames(1);
        changed = harness.grid() != first;
    }
    EXPECT_TRUE(changed) << "the torches never flicker";
}

// Checks both halves of loading: the load reports 0, and the label then leads to an object. Music
// and sounds are kept apart, so each asset goes through its own pair of calls.
TEST(AudioAssets, EachLoadsThroughTheEngineUnderItsLabel) {
    df::Harness harness;
    ASSERT_EQ(harness.start(), 0);
    df::ResourceManager& resources = df::ResourceManager::getInstance();
    for (const AudioAsset& audio : AUDIO_ASSETS) {
        // Names the asset in a failure message, as the loop runs the same checks for each.
        SCOPED_TRACE(audio.file);
        const std::string path = std::string(ASSETS_DIR) + audio.file;
        if (audio.is_music) {
            EXPECT_EQ(resources.loadMusic(path, audio.label), 0);
            EXPECT_NE(resources.getMusic(audio.label), nullptr);
        } else {
            EXPECT_EQ(resources.loadSound(path, audio.label), 0);
            EXPECT_NE(resources.getSound(audio.label), nullptr);
        }
    }
}

TEST(AudioAssets, BothMusicsLastTheSameTimeAndLoop) {
    df::Harness harness;
    ASSERT_EQ(harness.start(), 0);
    df::ResourceManager& resources = df::ResourceManager::getInstance();
    ASSERT_EQ(resources.loadMusic(std::string(ASSETS_DIR) + ROOM_MUSIC_FILE, ROOM_MUSIC_LABEL), 0);
    ASSERT_EQ(resources.loadMusic(std::string(ASSETS_DIR) + TUNNEL_MUSIC_FILE, TUNNEL_MUSIC_LABEL), 0);
    df::Music* room = resources.getMusic(ROOM_MUSIC_LABEL);
    df::Music* tunnel = resources.getMusic(TUNNEL_MUSIC_LABEL);
    ASSERT_NE(room, nullptr);
    ASSERT_NE(tunnel, nullptr);
    // These pointers are dereferenced below after a cast, so the test has to stop here if either
    // is null.
    ASSERT_NE(room->getMusic(), nullptr);
    ASSERT_NE(tunnel->getMusic(), nullptr);
    // The desktop plays each from a track of its own.
    const auto* room_track = static_cast<const df::priv::StreamedTrack*>(room->getMusic());
    // The static_cast checks nothing at run time; it relies on the engine being built with the
    // SFML backend.
    const auto* tunnel_track = static_cast<const df::priv::StreamedTrack*>(tunnel->getMusic());
    // Compared exactly, not within a tolerance, because the tracks have to stay in step through
    // every loop.
    EXPECT_EQ(room_track->getDuration(), tunnel_track->getDuration());
    EXPECT_GE(room_track->getDuration().asSeconds(), 20.0f);
    // Looping is requested by the argument to play, so the flags can be read only after these
    // calls.
    room->play(true);
    tunnel->play(true);
    EXPECT_TRUE(room_track->getLoop());
    EXPECT_TRUE(tunnel_track->getLoop());
    // Both are stopped while the harness, and the engine it started, still exist.
    room->stop();
    tunnel->stop();
}

}  // namespace
