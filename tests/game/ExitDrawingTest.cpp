// The exit near a room's edge: real levels whose exit's box sticks out of its room, played headless.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "core/Startup.h"
#include "df/Box.h"
#include "df/Color.h"
#include "df/Harness.h"
#include "df/ObjectList.h"
#include "df/WorldManager.h"
#include "dungeon/Room.h"
#include "player/Player.h"
#include "support/GameTest.h"
#include "support/NamedCases.h"

namespace {

/// A seed whose first level puts the exit where its one-cell box ends past the room's edge.
struct EdgeExitCase {
    const char* name;
    unsigned int seed;
    df::Vector exit_at;
    df::Vector room_centre;
    df::Vector room_size;
};

// Both levels are built after the plan whose 10 x 6 room at (50, 20) hangs below a tunnel that
// comes down from the room above.
const EdgeExitCase EDGE_EXIT_CASES[] = {
    {"Seed25", 25, {54.0f + 2.0f / 3.0f, 21}, {50, 20}, {10, 6}},
    {"Seed193", 193, {54.0f + 2.0f / 3.0f, 20}, {50, 20}, {10, 6}},
};
const df::Vector TUNNEL_ABOVE_THE_ROOM(50, 15);

DELVIX_CASE_PRINTS_AS_ITS_NAME(EdgeExitCase)

/// The real game on the case's seed, a run begun with P. The fixture's own engine stays unstarted:
/// this one is started on the seed.
class EdgeExitTest : public SandboxTest, public ::testing::WithParamInterface<EdgeExitCase> {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        game = std::make_unique<df::Harness>("random_seed = " + std::to_string(GetParam().seed));
        ASSERT_TRUE(startDelvix([this] { return game->start(); }));
        game->tapKeyNext(df::Keyboard::P);
        game->runFrames(1);
        ASSERT_TRUE(LevelManager::getInstance().hasPlayer());
    }

    static df::Object* levelExit() {
        const df::ObjectList exits = df::WorldManager::getInstance().objectsOfType(EXIT_TYPE);
        return exits.getCount() == 1 ? *exits.begin() : nullptr;
    }

    /// One released key in the next frame, then that frame.
    void step(df::Keyboard::Key key) {
        game->tapKeyNext(key);
        game->runFrames(1);
    }

    std::unique_ptr<df::Harness> game;
};

TEST_P(EdgeExitTest, TheExitIsDrawnOnceThePlayerWalksIntoItsRoom) {
    const EdgeExitCase& c = GetParam();
    LevelManager& levels = LevelManager::getInstance();
    df::Object* exit = levelExit();
    ASSERT_NE(exit, nullptr);
    EXPECT_NEAR(exit->getPosition().getX(), c.exit_at.getX(), 0.001f);
    EXPECT_NEAR(exit->getPosition().getY(), c.exit_at.getY(), 0.001f);
    // Its box lies wholly in no area: only its position places it in its room.
    EXPECT_EQ(levels.roomAt(df::getWorldBox(exit)), nullptr);
    Room* exit_room = levels.roomAt(exit->getPosition());
    ASSERT_NE(exit_room, nullptr);
    EXPECT_EQ(exit_room->getType(), EXIT_ROOM_TYPE);
    EXPECT_EQ(exit_room->getPosition(), c.room_centre);
    EXPECT_EQ(df::Vector(exit_room->getBox().getHorizontal(), exit_room->getBox().getVertical()), c.room_size);
    EXPECT_TRUE(game->cellsWith('E').empty()) << "drawn before its room is discovered";

    // The player comes down the tunnel into the room, one cell a frame.
    levels.getPlayer()->setPosition(TUNNEL_ABOVE_THE_ROOM);
    for (int move = 0; move < 4 && !exit_room->isDiscovered(); ++move) {
        EXPECT_TRUE(game->cellsWith('E').empty()) << "move " << move;
        step(df::Keyboard::DOWNARROW);
    }
    ASSERT_TRUE(exit_room->isDiscovered());
    const std::vector<df::DrawnCell> drawn = game->cellsWith('E');
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].position, exit->getPosition());
    EXPECT_EQ(drawn[0].color, df::WHITE);
    game->runFrames(1);
    EXPECT_EQ(game->cellsWith('E').size(), 1u) << "drawn in every frame from then on";
}

INSTANTIATE_TEST_SUITE_P(RealLevels, EdgeExitTest, ::testing::ValuesIn(EDGE_EXIT_CASES), caseName<EdgeExitCase>);

}  // namespace
