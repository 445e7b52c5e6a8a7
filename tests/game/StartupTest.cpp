// Program start-up: its order in the log, the failed start, quitting, and the two musics.
#include <SFML/Audio/Music.hpp>

#include <filesystem>
#include <ostream>
#include <string>

#include "core/LevelManager.h"
#include "core/Startup.h"
#include "df/DisplayManager.h"
#include "df/GameManager.h"
#include "df/HeadlessBackend.h"
#include "df/LogManager.h"
#include "df/Music.h"
#include "df/ResourceManager.h"
#include "platform/sfml/StreamedTrack.h"
#include "support/GameTest.h"
#include "support/NamedCases.h"
#include "support/OutputCapture.h"
#include "support/TextFile.h"
#include "ui/GameStart.h"

namespace {

// Gives the offset of the first match, so two results compare as an order in the log. A text that
// is missing fails the test here but does not stop it, and the caller then gets npos, the largest
// size_t.
size_t positionOf(const std::string& log, const std::string& text) {
    const size_t at = log.find(text);
    EXPECT_NE(at, std::string::npos) << "log lacks: " << text << "\n" << log;
    return at;
}

using StartupTest = SandboxTest;

TEST_F(StartupTest, StartLineFollowsEngineStartAndSpriteLoadAndPrecedesLevelManagerLoads) {
    // A missing title sprite and a missing sound each make the engine log one line, telling us
    // where the game's start line stands between them.
    sandbox.removeAsset("gamestart-spr.txt");
    sandbox.removeAsset("PainSound.wav");
    // The callable is runDelvix's way to start the engine: it returns the start's status, and
    // whatever it queues is in place before the game loop runs. Q in frame 0 is what ends the
    // loop, so runDelvix can return.
    const int status = runDelvix([this] {
        const int started = harness.start();
        harness.tapKey(df::Keyboard::Q, 0);
        return started;
    });
    EXPECT_EQ(status, 0);
    const std::string log = harness.logText();
    const size_t engine_started = positionOf(log, "GameManager::startUp(): Started");
    const size_t sprite_failed = positionOf(log, "gamestart-spr.txt");
    const size_t start_line = positionOf(log, "==Starting Delvix==\n");
    const size_t sound_failed = positionOf(log, "PainSound.wav");
    EXPECT_LT(engine_started, start_line);
    EXPECT_LT(sprite_failed, start_line);
    EXPECT_LT(start_line, sound_failed);
    EXPECT_EQ(countOf(log, "==Starting Delvix=="), 1);
    // Which build this is stands with the start line, so a player's log tells it.
    const std::string version_line = std::string("Delvix: version ") + DELVIX_VERSION + "\n";
    // Adding the version line's length to its offset gives the offset just past its newline.
    // Equality with start_line means the two lines are neighbours: a version line of 25 characters
    // at 200 needs the start line at 225.
    EXPECT_EQ(positionOf(log, version_line) + version_line.size(), start_line);
}

// Without its assets the game is a black, silent window; the reason must reach its player.
TEST_F(StartupTest, WithoutAnAssetsFolderOneLineOnStandardErrorNamesWhereItWasLookedFor) {
    // The assets folder is a sibling of the run folder: a run folder /x/run gives /x/assets, the
    // same place as ../assets seen from the run.
    const std::filesystem::path assets = std::filesystem::path(sandbox.runDir()).parent_path() / "assets";
    // The order matters: the second pass deletes the folder for good, so the pass that needs it
    // must come first.
    for (const bool present : {true, false}) {
        if (!present) std::filesystem::remove_all(assets);
        // Built anew in each pass and before runDelvix, so the text compared below belongs to this
        // start alone.
        OutputCapture captured(stderr);
        const int status = runDelvix([this] {
            const int started = harness.start();
            harness.tapKey(df::Keyboard::Q, 0);
            return started;
        });
        const std::string errors = captured.takeNew();
        // Zero in both passes: a missing assets folder is reported but is not a failed start.
        EXPECT_EQ(status, 0);
        if (present) {
            EXPECT_EQ(errors, "");
        } else {
            EXPECT_EQ(errors, "Startup: no assets folder at '" + assets.string() +
                                  "' (../assets from where the game was started); the game goes on without its "
                                  "picture, music and sounds\n");
        }
    }
}

TEST_F(StartupTest, QuitOnTheFirstTitleScreenReturnsZeroAfterShutDown) {
    const int status = runDelvix([this] {
        const int started = harness.start();
        harness.tapKey(df::Keyboard::Q, 0);
        return started;
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(df::GameManager::getInstance().isStarted());
    // The step count can still be read after shut-down. Q came in frame 0, so one frame was run.
    EXPECT_EQ(df::GameManager::getInstance().getStepCount(), 1) << "the loop ends after Q's frame";
    EXPECT_NE(harness.logText().find("GameManager::shutDown()"), std::string::npos);
}

TEST_F(StartupTest, ClosingTheWindowEndsTheLoopWithStatusZero) {
    const int status = runDelvix([this] {
        const int started = harness.start();
        harness.backend().queueClose(2);
        return started;
    });
    EXPECT_EQ(status, 0);
    // The close is queued for frame 2 and that frame is still completed, so frames 0, 1 and 2 make
    // three steps.
    EXPECT_EQ(df::GameManager::getInstance().getStepCount(), 3);
}

TEST_F(StartupTest, FirstFrameShowsTheTitleOnBlack) {
    runDelvix([this] {
        const int started = harness.start();
        // Red is set after the engine start and before the game's own part, so the black found
        // afterwards must have been set by the game and cannot be left over from the start.
        df::DisplayManager::getInstance().setBackgroundColor(df::RED);
        harness.tapKey(df::Keyboard::Q, 0);
        return started;
    });
    EXPECT_EQ(df::DisplayManager::getInstance().getBackgroundColor(), df::BLACK);
    // Frame 0 is complete when the loop ends: the title centred on (40, 12).
    const std::string title = Sandbox::kTitleText;
    // Row 12 of the grid, starting half a title left of column 40. The division drops the
    // remainder: a title of 9 characters would start at 40 - 4 = 36.
    EXPECT_EQ(harness.grid()[12].substr(40 - title.size() / 2, title.size()), title);
}

TEST_F(StartupTest, FailedEngineStartShutsDownAndReturnsOneWithoutTheGamesLines) {
    const int status = runDelvix([this] {
        // The engine really starts and its result is dropped; the -1 returned next plays the
        // failure. So there are running managers for runDelvix to shut down, which the isStarted
        // checks below look at.
        harness.start();
        return -1;
    });
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(df::GameManager::getInstance().isStarted());
    EXPECT_FALSE(df::ResourceManager::getInstance().isStarted());
    const std::string log = harness.logText();
    EXPECT_EQ(log.find("==Starting Delvix=="), std::string::npos);
    EXPECT_EQ(log.find("gamestart"), std::string::npos) << "the sprite is not even tried";
    EXPECT_EQ(log.find("Music"), std::string::npos);
}

TEST_F(StartupTest, LevelManagerBeforeTheResourceManagerIsFatal) {
    ASSERT_EQ(harness.start(), 0);
    df::LogManager::getInstance().setFlush(true);
    // Takes away the one manager that the expected message names, after the whole engine had
    // started.
    df::ResourceManager::getInstance().shutDown();
    // Google Test runs this statement in a child process, so the exit with status 1 does not end
    // the test program. The message is therefore looked for in the log file on disk, with flushing
    // turned on beforehand.
    EXPECT_EXIT(LevelManager::getInstance().startUp(), ::testing::ExitedWithCode(1), "");
    EXPECT_NE(sandbox.readRunFile("test.log").find("LevelManager must be started after RM startup! Quitting!\n"),
              std::string::npos);
}

TEST_F(StartupTest, BothMusicsLoopFromStartUpWithTheRoomTrackHeard) {
    ASSERT_EQ(harness.start(), 0);
    LevelManager& levels = LevelManager::getInstance();
    levels.startUp();
    ASSERT_NE(levels.getRoomMusic(), nullptr);
    ASSERT_NE(levels.getTunnelMusic(), nullptr);
    // The level manager hands out the resource manager's own objects, found under the labels
    // "Room" and "Tunnel", not copies.
    EXPECT_EQ(levels.getRoomMusic(), df::ResourceManager::getInstance().getMusic("Room"));
    EXPECT_EQ(levels.getTunnelMusic(), df::ResourceManager::getInstance().getMusic("Tunnel"));
    // The desktop plays each music from a track of its own.
    const auto* room = static_cast<const df::priv::StreamedTrack*>(levels.getRoomMusic()->getMusic());
    const auto* tunnel = static_cast<const df::priv::StreamedTrack*>(levels.getTunnelMusic()->getMusic());
    EXPECT_FLOAT_EQ(room->getVolume(), 100.0f);
    EXPECT_FLOAT_EQ(tunnel->getVolume(), 0.0f);
    // Both tracks play from the start and the one not wanted is at volume 0. Switching is thus a
    // change of volumes, and neither track has to be started again.
    EXPECT_EQ(room->getStatus(), sf::SoundSource::Playing);
    EXPECT_EQ(tunnel->getStatus(), sf::SoundSource::Playing);
    EXPECT_TRUE(room->getLoop());
    EXPECT_TRUE(tunnel->getLoop());
    EXPECT_TRUE(levels.isRoomMusicOn());
    EXPECT_EQ(countOfType("ViewObject"), 1) << "the first title screen";
    for (const char* sound : {"Pain", "Coin", "Death", "Staircase", "Eat"}) {
        EXPECT_NE(df::ResourceManager::getInstance().getSound(sound), nullptr) << sound;
    }
}

// One music to take away: `file` is the asset deleted, `label` the name the log line gives it.
struct MissingMusicCase {
    const char* file;
    const char* label;
};

// Google Test finds this overload through the namespace of the struct, so it must stay beside it.
// Failures then show the label instead of the raw bytes.
void PrintTo(const MissingMusicCase& c, std::ostream* os) { *os << c.label; }

class MissingMusicTest : public GameTest, public ::testing::WithParamInterface<MissingMusicCase> {};

TEST_P(MissingMusicTest, OneLogLineAndTheGamePlaysOnSilentOnThatTrack) {
    // Must come before startUp(), which is where the musics are loaded and the failure is logged.
    sandbox.removeAsset(GetParam().file);
    LevelManager& levels = LevelManager::getInstance();
    levels.startUp();
    const std::string ours = std::string("LevelManager: music '") + GetParam().label + "' could not be loaded";
    EXPECT_EQ(countOf(harness.logText(), ours), 1) << harness.logText();
    // The other stream still plays; switching both ways never touches the missing one.
    levels.switchMusic(false);
    // The first `false` swapped to the tunnel and this one swaps back to the room; `true` then
    // asks for the room, which is already on. So the state ends on the room even when that is the
    // missing track.
    levels.switchMusic(false);
    levels.switchMusic(true);
    EXPECT_TRUE(levels.isRoomMusicOn());
    // Picks the track that was not removed: with "Room" missing, that is the tunnel's.
    df::Music* other = std::string(GetParam().label) == "Room" ? levels.getTunnelMusic() : levels.getRoomMusic();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getMusic()->getStatus(), sf::SoundSource::Playing);
    harness.runFrames(2);
    // Still one line after three switches and two frames, so the failure is reported once and not
    // at each use.
    EXPECT_EQ(countOf(harness.logText(), ours), 1);
}

INSTANTIATE_TEST_SUITE_P(EachTrack, MissingMusicTest,
                         ::testing::Values(MissingMusicCase{"RoomMusic.wav", "Room"},
                                           MissingMusicCase{"TunnelMusic.wav", "Tunnel"}));

// `to_room` true means the room whatever was on before; false means swap. So room_on_after equals
// to_room || !room_on_before: with the tunnel on, both calls lead to the room.
struct MusicSwitchCase {
    const char* name;
    bool room_on_before;
    bool to_room;
    bool room_on_after;
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(MusicSwitchCase)

class SwitchMusicTest : public GameTest, public ::testing::WithParamInterface<MusicSwitchCase> {};

TEST_P(SwitchMusicTest, VolumesFollowTheState) {
    LevelManager& levels = LevelManager::getInstance();
    levels.startUp();
    // startUp() leaves the room on, so a case that begins in the tunnel needs one swap first. The
    // ASSERT below confirms the starting state before the switch under test.
    if (!GetParam().room_on_before) {
        levels.switchMusic(false);
    }
    ASSERT_EQ(levels.isRoomMusicOn(), GetParam().room_on_before);
    levels.switchMusic(GetParam().to_room);
    EXPECT_EQ(levels.isRoomMusicOn(), GetParam().room_on_after);
    const float heard = 100.0f;
    const float silent = 0.0f;
    EXPECT_FLOAT_EQ(levels.getRoomMusic()->getMusic()->getVolume(), GetParam().room_on_after ? heard : silent);
    EXPECT_FLOAT_EQ(levels.getTunnelMusic()->getMusic()->getVolume(), GetParam().room_on_after ? silent : heard);
    EXPECT_EQ(levels.getRoomMusic()->getMusic()->getStatus(), sf::SoundSource::Playing);
    EXPECT_EQ(levels.getTunnelMusic()->getMusic()->getStatus(), sf::SoundSource::Playing);
}

// Covers each pairing of the state before with the argument. Only the swap from the room ends with
// the tunnel heard.
INSTANTIATE_TEST_SUITE_P(ThreeCases, SwitchMusicTest,
                         ::testing::Values(MusicSwitchCase{"RoomOnToRoom", true, true, true},
                                           MusicSwitchCase{"TunnelOnToRoom", false, true, true},
                                           MusicSwitchCase{"RoomOnSwap", true, false, false},
                                           MusicSwitchCase{"TunnelOnSwap", false, false, true}),
                         caseName<MusicSwitchCase>);

TEST_F(GameTest, SwitchMusicTwiceEachWay) {
    LevelManager& levels = LevelManager::getInstance();
    levels.startUp();
    levels.switchMusic(false);
    levels.switchMusic(false);
    EXPECT_TRUE(levels.isRoomMusicOn()) << "two swaps return to the state before";
    EXPECT_FLOAT_EQ(levels.getRoomMusic()->getMusic()->getVolume(), 100.0f);
    EXPECT_FLOAT_EQ(levels.getTunnelMusic()->getMusic()->getVolume(), 0.0f);
    // Unlike the swap, asking for the room can be repeated: the second call finds it on and the
    // volumes stay at 100 and 0.
    levels.switchMusic(true);
    levels.switchMusic(true);
    EXPECT_TRUE(levels.isRoomMusicOn());
    EXPECT_FLOAT_EQ(levels.getRoomMusic()->getMusic()->getVolume(), 100.0f);
    EXPECT_FLOAT_EQ(levels.getTunnelMusic()->getMusic()->getVolume(), 0.0f);
}

}  // namespace
