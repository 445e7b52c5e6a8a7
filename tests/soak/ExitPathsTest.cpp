// The bot's map toward the exit: moves counted by the game's own walking rule.
#include "ExitPaths.h"
#include "core/LevelManager.h"
#include "dungeon/Room.h"
#include "player/Exit.h"
#include "support/GameTest.h"

namespace {

/// Two rooms joined by a one-cell-high tunnel, and a room on its own. A player box fits the
/// cells x 8-12 and 28-32 of the rooms (rows 4-6) and x 13-27 of the tunnel (row 5 only).
class ExitPathsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LevelManager& levels = LevelManager::getInstance();
        levels.addRoom(new Room(df::Vector(10, 5), 5, 3, false));
        levels.addRoom(new Room(df::Vector(20, 5), 16, 1, true));
        levels.addRoom(new Room(df::Vector(30, 5), 5, 3, false));
        levels.addRoom(new Room(df::Vector(10, 15), 5, 3, false));
        exit = new Exit(df::Vector(32, 5));
        walker = new df::Object();
        paths.build(walker, exit, 80, 24);
    }

    df::Object* exit = nullptr;
    df::Object* walker = nullptr;
    ExitPaths paths;
};

TEST_F(ExitPathsTest, CountsTheMovesThroughTheTunnelToTheCellOnTheExit) {
    EXPECT_EQ(paths.distance(df::Vector(32, 5)), 0);
    EXPECT_EQ(paths.distance(df::Vector(31, 5)), 1) << "a box beside the exit does not touch it";
    EXPECT_EQ(paths.distance(df::Vector(10, 5)), 22);
    // From a corner of the first room: down to the tunnel's row, then along it.
    EXPECT_EQ(paths.distance(df::Vector(8, 4)), 25);
    EXPECT_EQ(paths.distance(df::Vector(20, 4)), -1) << "a tunnel one cell high has one row";
}

TEST_F(ExitPathsTest, AnAreaOnItsOwnAndCellsOffTheMapHaveNoWay) {
    EXPECT_EQ(paths.distance(df::Vector(10, 15)), -1);
    EXPECT_EQ(paths.distance(df::Vector(-1, 5)), -1);
    EXPECT_EQ(paths.distance(df::Vector(80, 5)), -1);
    int dx = 0;
    int dy = 0;
    EXPECT_FALSE(paths.stepToward(df::Vector(10, 15), dx, dy));
    EXPECT_FALSE(paths.stepToward(df::Vector(32, 5), dx, dy)) << "already on the exit";
}

TEST_F(ExitPathsTest, EveryStepTowardTheExitBringsItOneMoveCloser) {
    df::Vector cell(8, 6);
    int steps = 0;
    int dx = 0;
    int dy = 0;
    while (paths.stepToward(cell, dx, dy)) {
        const int before = paths.distance(cell);
        cell = cell + df::Vector(static_cast<float>(dx), static_cast<float>(dy));
        ASSERT_EQ(paths.distance(cell), before - 1);
        ++steps;
    }
    EXPECT_EQ(paths.distance(cell), 0);
    EXPECT_EQ(steps, 25);
}

}  // namespace
