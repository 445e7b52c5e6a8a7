/*
 * Drives a player with key events and checks where it stands, what the handler returns and whether
 * the frame's one move is used up. Most tests hand events straight to the player through release,
 * send and step; the PlayerMovementInFrames tests script keys in the harness and run whole engine
 * frames. A successful move shuts out further moves until the next step event, so direct tests
 * call newFrame between moves, while a refused move leaves the frame open. The walk at the end
 * adds a tunnel and an exit room to the same fixture and follows the music and discovery flags
 * from stop to stop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerInLevel.h"
#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/EventKeyboard.h"
#include "df/Keyboard.h"
#include "dungeon/Room.h"
#include "player/Coin.h"
#include "player/Player.h"

namespace {

using df::Keyboard::Key;

/// A room spanning x 15.5 to 24.5 and y 7.5 to 12.5: the player may stand on x 16 to 24 and
/// y 8 to 12, and spawns on (20, 10).
class PlayerMovement : public PlayerInLevel {
protected:
    void SetUp() override {
        GameTest::SetUp();
        room = addRoom(20, 10, 9, 5);
        // The room has to exist first: the Player constructor spawns at once and ends the process
        // when the level has no area typed "Room".
        player = new Player();
    }

    /// A step event that starts a new frame without a clock tick.
    void newFrame() { step(++quiet_step * 30 + 1); }

    // Raised before each use, so newFrame sends step counts 31, 61, 91 and so on: one past a
    // multiple of 30, and none repeated within a test.
    int quiet_step = 0;
};

// A movement key and the offset in cells it should give. y grows downwards, so the up keys carry
// dy -1.
struct KeyCase {
    Key key;
    float dx;
    float dy;
};

const KeyCase MOVE_KEYS[] = {
    {df::Keyboard::UPARROW, 0, -1},   {df::Keyboard::W, 0, -1},         {df::Keyboard::DOWNARROW, 0, 1},
    {df::Keyboard::S, 0, 1},          {df::Keyboard::RIGHTARROW, 1, 0}, {df::Keyboard::D, 1, 0},
    {df::Keyboard::LEFTARROW, -1, 0}, {df::Keyboard::A, -1, 0},
};

TEST_F(PlayerMovement, EachMovementKeyMovesOneCellOnRelease) {
    for (const KeyCase& c : MOVE_KEYS) {
        SCOPED_TRACE(df::Keyboard::keyName(c.key));
        // Each key starts from the centre again, so the expected place is (20, 10) plus that key's
        // own offset.
        player->setPosition(df::Vector(20, 10));
        // Without a step event between the keys, the second one would find the frame's move
        // already spent and return 0.
        newFrame();
        EXPECT_EQ(release(c.key), 1);
        EXPECT_EQ(player->getPosition(), df::Vector(20 + c.dx, 10 + c.dy));
        EXPECT_TRUE(player->hasMovedThisStep());
    }
}

// No new frame is needed between the keys, as none of these events may use up the move. The player
// is not put back either, so one stray step would fail the later checks as well.
TEST_F(PlayerMovement, PressesAndHeldKeysDoNothing) {
    for (const KeyCase& c : MOVE_KEYS) {
        SCOPED_TRACE(df::Keyboard::keyName(c.key));
        for (df::EventKeyboardAction action : {df::KEY_PRESSED, df::KEY_DOWN}) {
            EXPECT_EQ(send(c.key, action), 0);
            EXPECT_EQ(player->getPosition(), df::Vector(20, 10));
            EXPECT_FALSE(player->hasMovedThisStep());
        }
    }
}

TEST_F(PlayerMovement, OtherKeysAreIgnored) {
    for (Key key : {df::Keyboard::P, df::Keyboard::Q, df::Keyboard::E, df::Keyboard::SPACE, df::Keyboard::RETURN,
                    df::Keyboard::Z}) {
        SCOPED_TRACE(df::Keyboard::keyName(key));
        // 0 marks a key the player has no use for; a movement key returns 1 even when the move
        // itself is refused.
        EXPECT_EQ(release(key), 0);
        EXPECT_EQ(player->getPosition(), df::Vector(20, 10));
        EXPECT_FALSE(player->hasMovedThisStep());
    }
}

TEST_F(PlayerMovement, OneMovePerFrameUntilTheNextStepEvent) {
    EXPECT_EQ(release(df::Keyboard::UPARROW), 1);
    // Late keys are dropped, not queued. Had this release been kept, the one after newFrame would
    // bring the player to x 18 instead of 19.
    EXPECT_EQ(release(df::Keyboard::LEFTARROW), 0);
    EXPECT_EQ(release(df::Keyboard::D), 0);
    EXPECT_EQ(player->getPosition(), df::Vector(20, 9));
    newFrame();
    EXPECT_FALSE(player->hasMovedThisStep());
    EXPECT_EQ(release(df::Keyboard::LEFTARROW), 1);
    EXPECT_EQ(player->getPosition(), df::Vector(19, 9));
}

TEST_F(PlayerMovement, ARefusedMoveReturnsOneAndChangesNothing) {
    // With the sounds loaded, the zero counts at the end mean that nothing was played.
    loadSounds();
    Room* far_tunnel = addTunnel(60, 20, 10, 3);
    // Created after the player, so the Lives and Coins events of the constructor are not recorded
    // and the list starts empty.
    listener = new ViewEventListener();
    struct Edge {
        Key key;
        df::Vector from;
    };
    // The outermost cells the player may stand on, each with the key that leads out. From (16,
    // 10), for example, left would give x 15, past the lowest allowed x of 16.
    const Edge edges[] = {
        {df::Keyboard::LEFTARROW, {16, 10}},
        {df::Keyboard::RIGHTARROW, {24, 10}},
        {df::Keyboard::W, {20, 8}},
        {df::Keyboard::S, {20, 12}},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(df::Keyboard::keyName(edge.key));
        player->setPosition(edge.from);
        newFrame();
        EXPECT_EQ(release(edge.key), 1);
        EXPECT_EQ(player->getPosition(), edge.from);
        EXPECT_FALSE(player->hasMovedThisStep());
    }
    EXPECT_TRUE(player->isInRoom());
    EXPECT_TRUE(LevelManager::getInstance().isRoomMusicOn());
    EXPECT_FALSE(far_tunnel->isDiscovered());
    EXPECT_TRUE(listener->events.empty());
    EXPECT_EQ(allPlays(), std::vector<int>(gameSoundLabels().size(), 0));
}

// Only a move that succeeds closes the frame. A from x 16 is refused yet returns 1, and the up key
// then works with no step event in between.
TEST_F(PlayerMovement, ARefusedMoveLeavesTheFrameOpenForAnotherKey) {
    player->setPosition(df::Vector(16, 10));
    EXPECT_EQ(release(df::Keyboard::A), 1);
    EXPECT_EQ(release(df::Keyboard::UPARROW), 1);
    EXPECT_EQ(player->getPosition(), df::Vector(16, 9));
    EXPECT_TRUE(player->hasMovedThisStep());
}

TEST_F(PlayerMovement, NoAreaLeftMeansEveryMoveIsRefused) {
    LevelManager::getInstance().clearLevel();
    // All eight keys can be tried without newFrame, because a refused move does not use up the
    // frame.
    for (const KeyCase& c : MOVE_KEYS) {
        EXPECT_EQ(release(c.key), 1);
    }
    EXPECT_EQ(player->getPosition(), df::Vector(20, 10));
}

// The same rules through the engine's frames and its scripted keyboard.
using PlayerMovementInFrames = PlayerMovement;

TEST_F(PlayerMovementInFrames, AHeldKeyMovesNothingUntilItIsReleased) {
    // Scripted keys are tied to frame numbers, so the number of the coming frame is the base of
    // the schedule. The press lands in the first frame and the release in the fourth, which is the
    // only one that may move the player.
    const int first = harness.nextFrame();
    harness.pressKey(df::Keyboard::RIGHTARROW, first);
    harness.releaseKey(df::Keyboard::RIGHTARROW, first + 3);
    for (int frame = first; frame < first + 3; ++frame) {
        harness.runFrames(1);
        EXPECT_EQ(player->getPosition(), df::Vector(20, 10)) << "frame " << frame;
    }
    harness.runFrames(1);
    EXPECT_EQ(player->getPosition(), df::Vector(21, 10));
    // Two more frames show that a single release gives a single move.
    harness.runFrames(2);
    EXPECT_EQ(player->getPosition(), df::Vector(21, 10));
}

TEST_F(PlayerMovementInFrames, TwoKeysReleasedInOneFrameMoveOnce) {
    const int frame = harness.nextFrame();
    harness.tapKey(df::Keyboard::UPARROW, frame);
    // Both releases fall in the same frame and arrive in the order they were scripted: up takes
    // the move and left is dropped.
    harness.tapKey(df::Keyboard::LEFTARROW, frame);
    harness.runFrames(1);
    EXPECT_EQ(player->getPosition(), df::Vector(20, 9));
    // The grid is indexed by row and then column, so this is y 9, x 20.
    EXPECT_EQ(harness.grid()[9][20], 'p');
}

TEST_F(PlayerMovementInFrames, EachFrameAllowsItsOwnMove) {
    const int frame = harness.nextFrame();
    harness.tapKey(df::Keyboard::D, frame);
    harness.tapKey(df::Keyboard::D, frame + 1);
    harness.tapKey(df::Keyboard::S, frame + 2);
    // The path is (21, 10), (22, 10), then (22, 11); the engine's own step event reopens the move
    // in each frame.
    harness.runFrames(3);
    EXPECT_EQ(player->getPosition(), df::Vector(22, 11));
}

TEST_F(PlayerMovementInFrames, ARefusedKeyThenAnotherInTheSameFrame) {
    player->setPosition(df::Vector(20, 8));
    const int frame = harness.nextFrame();
    harness.tapKey(df::Keyboard::UPARROW, frame);
    harness.tapKey(df::Keyboard::RIGHTARROW, frame);
    harness.runFrames(1);
    EXPECT_EQ(player->getPosition(), df::Vector(21, 8));
}

TEST_F(PlayerMovementInFrames, SteppingOntoACoinCollectsItBeforeTheFrameIsDrawn) {
    loadSounds();
    room->setDiscovered(true);
    // One cell to the right of the spawn point, so a single move reaches it.
    Coin* coin = new Coin(df::Vector(21, 10), 3);
    listener = new ViewEventListener();
    harness.runFrames(1);
    ASSERT_EQ(harness.cellsWith('c').size(), 1u);
    listener->events.clear();  // the clock's first tick

    harness.tapKeyNext(df::Keyboard::RIGHTARROW);
    // One frame has to cover the move, the pickup, the coin's removal and the drawing.
    harness.runFrames(1);

    EXPECT_EQ(player->getCoins(), 3);
    EXPECT_EQ(plays("Coin"), 1);
    ASSERT_EQ(listener->tags(), std::vector<std::string>{"Coins"});
    EXPECT_EQ(listener->events[0].value, 3);
    // Only the pointer is looked up here. The coin should be gone from the world by now, so it
    // must not be read through.
    EXPECT_FALSE(inWorld(coin));
    EXPECT_TRUE(harness.cellsWith('c').empty());
    EXPECT_EQ(harness.grid()[10][21], 'p');
}

/// A room (x 15.5 to 24.5), a tunnel overlapping its right wall (x 22.5 to 41.5, y 8.5 to 11.5)
/// and an exit room overlapping the tunnel's far end (x 40.5 to 49.5).
class PlayerMusicWalk : public PlayerMovement {
protected:
    void SetUp() override {
        // Runs first so that the player is made while the plain room is the only area. The exit
        // room is typed "Room" until the last line here and could otherwise be picked for the
        // spawn.
        PlayerMovement::SetUp();
        tunnel = addTunnel(32, 10, 19, 3);
        exit_room = addRoom(45, 10, 9, 5);
        exit_room->setType(EXIT_ROOM_TYPE);
    }

    // Walks along the current row to x, one move per frame. Moves are whole cells, so the exact
    // float comparison ends the loop only when x is a whole number.
    void walkTo(float x) {
        while (player->getPosition().getX() != x) {
            newFrame();
            ASSERT_EQ(release(player->getPosition().getX() < x ? df::Keyboard::RIGHTARROW : df::Keyboard::LEFTARROW),
                      1);
            // release returns 1 for a refused move too, so this is what tells a blocked walk from
            // progress and keeps the loop from running forever.
            ASSERT_TRUE(player->hasMovedThisStep()) << "stuck at " << player->getPosition().getX();
        }
    }

    Room* exit_room = nullptr;
};

TEST_F(PlayerMusicWalk, TheMusicFollowsThePlayerFromRoomToTunnelToExitRoomAndBack) {
    struct Stop {
        float x;
        bool room_track;
        bool tunnel_discovered;
        bool exit_room_discovered;
    };
    // Order matters, as each walk starts where the last one ended. At x 23 the player's cell spans
    // 22.5 to 23.5 and lies in both room and tunnel, so the room track stays; at 25 it has left
    // the room, which ends at 24.5. Discovery is never undone, so its columns stay true on the way
    // back.
    const Stop stops[] = {
        {22, true, false, false},  // inside the room only
        {23, true, true, false},   // the overlap: the room track stays, the tunnel is revealed
        {24, true, true, false},  {25, false, true, false},  // inside the tunnel only
        {40, false, true, false}, {41, true, true, true},    // the overlap with the exit room
        {45, true, true, true},   {41, true, true, true},   {40, false, true, true},
        {24, true, true, true},   {20, true, true, true},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.x);
        walkTo(stop.x);
        EXPECT_EQ(player->isInRoom(), stop.room_track);
        EXPECT_EQ(LevelManager::getInstance().isRoomMusicOn(), stop.room_track);
        EXPECT_EQ(tunnel->isDiscovered(), stop.tunnel_discovered);
        EXPECT_EQ(exit_room->isDiscovered(), stop.exit_room_discovered);
    }
}

}  // namespace
