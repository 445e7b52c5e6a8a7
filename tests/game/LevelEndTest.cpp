// The end of a level and of a run: clearing the level, the end message, the next title screen.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/EventKeyboard.h"
#include "df/LogManager.h"
#include "df/ResourceManager.h"
#include "df/ViewObject.h"
#include "df/WorldManager.h"
#include "dungeon/Room.h"
#include "player/Coin.h"
#include "player/Exit.h"
#include "player/Food.h"
#include "player/Player.h"
#include "support/GameTest.h"
#include "support/NamedCases.h"
#include "support/OutputCapture.h"
#include "ui/CoinsDisplay.h"
#include "ui/GameStart.h"
#include "ui/LivesDisplay.h"
#include "ui/TimeDisplay.h"

namespace {

// Marking and removal are separate steps: a marked object stays in the world, and its pointer
// stays usable, until the next frame runs. The tests therefore check marks before calling
// runFrames and world contents after it.
bool marked(const df::Object* object) { return df::WorldManager::getInstance().isMarkedForDelete(object); }

TEST_F(GameTest, ClearLevelSparesOnlyThePlayerAndViewObjects) {
    LevelManager& levels = LevelManager::getInstance();
    auto* room = new Room(df::Vector(10, 10), 15, 10, false);
    auto* tunnel = new Room(df::Vector(30, 10), 25, 3, true);
    auto* exit_room = new Room(df::Vector(50, 20), 10, 6, false);
    levels.addRoom(room);
    levels.addRoom(tunnel);
    levels.addRoom(exit_room);
    exit_room->placeExit();
    auto* coin = new Coin(df::Vector(10, 10), 2);
    auto* food = new Food(df::Vector(11, 10), 1);
    auto* stranger = new df::Object();
    stranger->setType("Player ");  // not exactly "Player"
    auto* player = new Player();
    auto* title = new GameStart();
    auto* counter = new df::ViewObject();
    // The exit made by placeExit is missing here because the test holds no pointer to it; it is
    // looked up by type further down.
    const std::vector<df::Object*> doomed = {room, tunnel, exit_room, coin, food, stranger};

    levels.clearLevel();
    EXPECT_TRUE(levels.getRooms().empty());
    for (df::Object* object : doomed) {
        EXPECT_TRUE(marked(object)) << object->getType();
    }
    EXPECT_EQ(countOfType(EXIT_TYPE), 1) << "marked objects stay until the world update";
    EXPECT_TRUE(marked(df::WorldManager::getInstance().objectsOfType(EXIT_TYPE)[0]));
    EXPECT_FALSE(marked(player));
    EXPECT_FALSE(marked(title));
    EXPECT_FALSE(marked(counter));
    // Nothing of the old level is found any more.
    EXPECT_EQ(levels.getRandomRoom(), nullptr);
    // This box spans 9.5 to 10.49 on both axes, the cell at (10, 10) where the first room was
    // centred, so a room still listed would be found here.
    EXPECT_EQ(levels.roomAt(df::Box(df::Vector(9.5f, 9.5f), 0.99f, 0.99f)), nullptr);

    harness.runFrames(1);
    const std::vector<df::Object*> left = worldObjects();
    // Vector equality compares order too, so the three survivors must come back in the order they
    // were created.
    EXPECT_EQ(left, (std::vector<df::Object*>{player, title, counter}));
}

TEST_F(GameTest, ClearLevelTwiceInAFrameDeletesOnce) {
    LevelManager& levels = LevelManager::getInstance();
    levels.newGame();
    levels.clearLevel();
    // By now the list of rooms is empty while the marked objects are still in the world, so this
    // call meets objects that are already marked.
    levels.clearLevel();
    harness.runFrames(1);
    EXPECT_TRUE(worldObjects().empty());
}

/// A run started from a title screen as the player would start it.
class RunTest : public GameTest {
protected:
    // The key is tapped in frame 0 and takes effect when that frame runs. The closing ASSERT is
    // fatal, so a run that failed to start skips the test body instead of letting it use a null
    // player.
    void SetUp() override {
        GameTest::SetUp();
        df::ResourceManager::getInstance().loadSprite(std::string(ASSETS_DIR) + TITLE_SPRITE_FILE, TITLE_SPRITE_LABEL);
        new GameStart();
        harness.tapKey(df::Keyboard::P, 0);
        harness.runFrames(1);
        ASSERT_TRUE(LevelManager::getInstance().hasPlayer());
    }

    // The capture must exist before endGame prints. The two numbers go straight into the message
    // and need not match the state of the run.
    std::string endGameOutput(int coins, int survived) {
        OutputCapture printed;
        LevelManager::getInstance().endGame(coins, survived);
        return printed.takeNew();
    }
};

// The run set up by the fixture is already on level 1, so the level in the message is 1 plus
// extra_levels.
struct EndCase {
    const char* name;
    int coins;
    int survived;
    int extra_levels;
    const char* message;
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(EndCase)

class EndMessageTest : public RunTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndMessageTest, PrintedWithAnEmDashAndLoggedInItsBlock) {
    const EndCase& c = GetParam();
    LevelManager& levels = LevelManager::getInstance();
    // Each pass raises the level by one: with extra_levels 2 it goes from 1 to 3, as the "Example"
    // message expects. No frame runs in between, so cleared objects are still waiting in the
    // world.
    for (int i = 0; i < c.extra_levels; ++i) {
        levels.clearLevel();
        levels.generateLevel();
    }
    const std::string printed = endGameOutput(c.coins, c.survived);
    // The three escaped bytes are the UTF-8 form of the em dash.
    EXPECT_EQ(printed, std::string("You died \xE2\x80\x94 ") + c.message + "\n");
    EXPECT_NE(harness.logText().find(std::string("\n==YOU DIED :(\n ==") + c.message + "\n\n"), std::string::npos)
        << harness.logText();
}

// The cases cover plain values, zeros, negative numbers printed as they are, and the largest
// 32-bit int for the coins.
INSTANTIATE_TEST_SUITE_P(
    Messages, EndMessageTest,
    ::testing::Values(EndCase{"Example", 120, 57, 2, "120 coins; 57 time survived; 3 max level reached."},
                      EndCase{"FirstLevelNoCoins", 0, 0, 0, "0 coins; 0 time survived; 1 max level reached."},
                      EndCase{"Negative", -4, -1, 0, "-4 coins; -1 time survived; 1 max level reached."},
                      EndCase{"Large", 2147483647, 1000000, 9,
                              "2147483647 coins; 1000000 time survived; 10 max level reached."}),
    caseName<EndCase>);

TEST_F(RunTest, EndGameMarksTheRunAndPutsUpOneNewTitleScreen) {
    LevelManager& levels = LevelManager::getInstance();
    // The pointers are fetched before the run ends because the manager's getters return nullptr
    // afterwards. They must not be used once the next frame has destroyed the objects.
    Player* player = levels.getPlayer();
    auto* lives = static_cast<df::Object*>(levels.getLivesDisplay());
    auto* coins = static_cast<df::Object*>(levels.getCoinsDisplay());
    auto* time = static_cast<df::Object*>(levels.getTimeDisplay());
    const int level = levels.getLevel();
    const int difficulty = levels.getDifficulty();
    endGameOutput(0, 0);
    EXPECT_TRUE(marked(player));
    EXPECT_TRUE(marked(lives));
    EXPECT_TRUE(marked(coins));
    EXPECT_TRUE(marked(time));
    EXPECT_FALSE(levels.hasPlayer());
    EXPECT_EQ(levels.getLivesDisplay(), nullptr);
    EXPECT_EQ(levels.getCoinsDisplay(), nullptr);
    EXPECT_EQ(levels.getTimeDisplay(), nullptr);
    EXPECT_TRUE(levels.getRooms().empty());
    EXPECT_EQ(levels.getLevel(), level) << "kept until the next run";
    EXPECT_EQ(levels.getDifficulty(), difficulty);

    harness.runFrames(1);
    const std::vector<df::Object*> left = worldObjects();
    // Fatal on purpose, since left[0] below would read past the end of an empty vector.
    ASSERT_EQ(left.size(), 1u);
    auto* title = dynamic_cast<GameStart*>(left[0]);
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->hasStartedRun());
    EXPECT_TRUE(rowShows(harness, 12, Sandbox::kTitleText));
    EXPECT_FALSE(rowShows(harness, 1, "Lives"));
}

TEST_F(RunTest, AfterTheEndPStartsAFreshRun) {
    LevelManager& levels = LevelManager::getInstance();
    // Counts one step as survived without changing the time left, so the zero expected after the
    // restart shows a real reset.
    levels.addTime(0, true);
    endGameOutput(5, 1);
    harness.runFrames(1);
    harness.tapKeyNext(df::Keyboard::P);
    harness.runFrames(1);
    EXPECT_TRUE(levels.hasPlayer());
    EXPECT_EQ(countOfType(PLAYER_TYPE), 1);
    EXPECT_EQ(levels.getLevel(), 1);
    EXPECT_EQ(levels.getTimeSurvived(), 0);
    EXPECT_TRUE(rowShows(harness, 1, " Lives 3 "));
    EXPECT_TRUE(rowShows(harness, 1, " Coins 0 "));
}

TEST_F(RunTest, APHeldAtTheEndStartsTheNextRunInTheFirstFrame) {
    // The key goes down with no release, so it is still held when the new title screen gets its
    // first frame.
    harness.pressKey(df::Keyboard::P, harness.nextFrame());
    harness.runFrames(1);
    endGameOutput(0, 0);
    harness.runFrames(1);
    EXPECT_TRUE(LevelManager::getInstance().hasPlayer());
    EXPECT_EQ(countOfType(PLAYER_TYPE), 1);
    // A title screen counts as a view object too, so one left behind would make this 4.
    EXPECT_EQ(countOfType(VIEW_OBJECT_TYPE), 3) << "the new run's counters, no title screen";
    EXPECT_FALSE(rowShows(harness, 12, Sandbox::kTitleText));
}

TEST_F(GameTest, TheEndLineIsFlushedAtOnce) {
    // The child ends without flushing anything itself: only the game's own flush gets the line
    // into the file.
    const std::string path = sandbox.runDir() + "/stdout.txt";
    // The block runs in a child process, so redirecting stdout leaves the parent alone. Flushing
    // first keeps inherited text out of the file, and the 65536-byte full buffer stops the newline
    // from flushing the line by itself. Exit code 7 shows that the block ran to its end.
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(fd, STDOUT_FILENO);
            std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
            LevelManager::getInstance().endGame(3, 4);
            _exit(7);
        },
        ::testing::ExitedWithCode(7), "");
    // The level is 0 because this fixture starts no run. The space after the last escape matters:
    // a hex escape swallows any hex digits that follow, so the 3 would become part of it.
    EXPECT_EQ(sandbox.readRunFile("stdout.txt"),
              "You died \xE2\x80\x94 3 coins; 4 time survived; 0 max level reached.\n");
}

TEST_F(GameTest, EndGameWithoutPlayerOrCountersDoesNotCrash) {
    OutputCapture printed;
    LevelManager::getInstance().endGame(1, 2);
    EXPECT_EQ(printed.takeNew(), "You died \xE2\x80\x94 1 coins; 2 time survived; 0 max level reached.\n");
    harness.runFrames(1);
    // The one view object is the new title screen, which goes up even when there was no run to
    // end.
    EXPECT_EQ(countOfType(VIEW_OBJECT_TYPE), 1);
}

TEST_F(RunTest, PlayerDiedUsesThePlayersCoinsAndTheTimeSurvived) {
    LevelManager& levels = LevelManager::getInstance();
    levels.getPlayer()->addCoins(7);
    // Survived time counts the calls that pass true, not the amount: two such calls give 2, and
    // the call with false adds nothing.
    levels.addTime(-1, true);
    levels.addTime(-1, true);
    levels.addTime(0, false);
    OutputCapture printed;
    levels.playerDied();
    EXPECT_EQ(printed.takeNew(), "You died \xE2\x80\x94 7 coins; 2 time survived; 1 max level reached.\n");
    EXPECT_FALSE(levels.hasPlayer());
}

TEST_F(GameTest, PlayerDiedWithNoPlayerIsFatal) {
    // Set before the child process starts, so the child inherits it; the parent then reads what
    // the child logged from the file.
    df::LogManager::getInstance().setFlush(true);
    EXPECT_EXIT(LevelManager::getInstance().playerDied(), ::testing::ExitedWithCode(1), "");
    const std::string log = sandbox.readRunFile("test.log");
    EXPECT_NE(log.find("Oh no! Tried to access player but none found. Not allowed; quitting.\n"), std::string::npos);
    // Quitting has to come before the end-of-run code, which would have logged this block.
    EXPECT_EQ(log.find("YOU DIED"), std::string::npos);
}

}  // namespace
