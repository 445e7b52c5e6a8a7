/*
 * Checks the player apart from its movement: spawning, the broadcast of lives and coins, the swap
 * between room and tunnel music, and drawing. Outside the death tests, each test adds a room
 * before it makes a Player, because the constructor spawns straight away and needs an area typed
 * "Room". A ViewEventListener made before the player records the constructor's events; one made
 * after it sees only what follows. Music is read both from the player's isInRoom and from
 * LevelManager's isRoomMusicOn, and the two must agree.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerInLevel.h"
#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Color.h"
#include "df/EventStep.h"
#include "df/LogManager.h"
#include "dungeon/Room.h"
#include "player/Player.h"
#include "support/TextFile.h"

namespace {

using PlayerConstruction = GameTest;

TEST_F(PlayerConstruction, SpawnsOnTheCentreOfARoomWhichIsRevealedWithTheRoomTrack) {
    // As the only candidate, this room makes the random choice of a spawn place predictable.
    Room* room = addRoom(20, 10, 9, 5);
    Player* player = new Player();

    EXPECT_EQ(player->getPosition(), df::Vector(20, 10));
    EXPECT_TRUE(room->isDiscovered());
    EXPECT_TRUE(LevelManager::getInstance().isRoomMusicOn());
    EXPECT_TRUE(player->isInRoom());
    EXPECT_EQ(player->getCoins(), 0);
    EXPECT_EQ(player->getLives(), 3);
    EXPECT_EQ(player->getColor(), df::MAGENTA);
    EXPECT_EQ(player->getType(), "Player");
    EXPECT_EQ(player->getAltitude(), 4);
    EXPECT_FALSE(player->hasMovedThisStep());
    EXPECT_EQ(LevelManager::getInstance().getPlayer(), player);
}

TEST_F(PlayerConstruction, SpawnsFirstThenRegistersThenSendsLivesBeforeCoinsAndTypesItselfLast) {
    addRoom(20, 10, 9, 5);
    // Has to exist before the player, since the events under test are sent from inside the
    // constructor.
    auto* listener = new ViewEventListener();
    new Player();

    // An assertion rather than an expectation, because the two entries are indexed right below.
    ASSERT_EQ(listener->tags(), (std::vector<std::string>{"Lives", "Coins"}));
    const SeenViewEvent& lives = listener->events[0];
    const SeenViewEvent& coins = listener->events[1];
    EXPECT_EQ(lives.value, 3);
    EXPECT_EQ(coins.value, 0);
    // Both counters go out as totals that replace the shown value, not as changes to add to it.
    EXPECT_FALSE(lives.delta);
    EXPECT_FALSE(coins.delta);
    for (const SeenViewEvent& seen : listener->events) {
        // Spawned, lifted to the top layer and registered before the counters go out; the type
        // string comes last.
        EXPECT_TRUE(seen.player_registered);
        EXPECT_EQ(seen.player_position, df::Vector(20, 10));
        EXPECT_EQ(seen.player_altitude, 4);
        // The type an object has until setType is called, which shows that the constructor has not
        // yet named itself "Player" when the counters are sent.
        EXPECT_EQ(seen.player_type, "(Undefined)");
    }
}

TEST_F(PlayerConstruction, ListensToStepAndKeyboardEventsInThatOrder) {
    addRoom(20, 10, 9, 5);
    Player* player = new Player();
    // The comparison covers order as well: the player registers for step events before keyboard
    // events.
    EXPECT_EQ(player->getInterests(), (std::vector<std::string>{"df-step", "df-keyboard"}));
}

TEST_F(PlayerConstruction, NeverSpawnsInATunnelOrTheExitRoom) {
    // Whatever the random start index, the only area typed "Room" is chosen.
    for (int attempt = 0; attempt < 12; ++attempt) {
        // Each attempt begins with a fresh level manager, so that the room checked below is the
        // one just added and not one from the attempt before.
        LevelManager::getInstance().reset();
        addTunnel(10, 5, 12, 3);
        Room* exit_room = addRoom(30, 12, 9, 7);
        // addRoom gives every room the type "Room", so the exit room must be retyped before the
        // player is made or it would count as a spawn place.
        exit_room->setType(EXIT_ROOM_TYPE);
        Room* room = addRoom(60, 12, 11, 7);
        addTunnel(45, 12, 20, 3);
        Player* player = new Player();
        EXPECT_EQ(player->getPosition(), df::Vector(60, 12)) << "attempt " << attempt;
        EXPECT_TRUE(room->isDiscovered());
        EXPECT_FALSE(exit_room->isDiscovered());
        df::WorldManager::getInstance().markForDelete(player);
        // Marking alone does not remove the player; the frame carries out the deletion before the
        // next attempt makes another one.
        harness.runFrames(1);
    }
}

// The size test comes first because the subtraction is unsigned: a 3-character text with a
// 5-character tail would otherwise wrap round to a huge start position.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

const std::string SPAWN_LINE = "Oh no! Player could not find a room to spawn in. Quitting.\n";

/// A player made on a level with no area typed "Room" ends the process while it spawns.
class PlayerDeathTest : public GameTest {
protected:
    // The statement runs in a child process, so neither its exit nor its changes in memory reach
    // the test. The log file is what the child leaves behind for the parent to read.
    void expectSpawnDeath() {
        const std::string log_path = "death.log";
        EXPECT_EXIT(
            {
                df::LogManager::getInstance().startUp(log_path);
                df::LogManager::getInstance().setFlush(true);
                new Player();
            },
            ::testing::ExitedWithCode(1), "");
        // Only the end of the log is compared, as other lines may come before the message.
        EXPECT_TRUE(endsWith(readFileText(log_path), SPAWN_LINE)) << readFileText(log_path);
    }
};

TEST_F(PlayerDeathTest, OnlyATunnelAndTheExitRoom) {
    addTunnel(10, 5, 12, 3);
    // With this retyping no area typed "Room" is left, although the level has two areas.
    addRoom(30, 12, 9, 7)->setType(EXIT_ROOM_TYPE);
    expectSpawnDeath();
}

TEST_F(PlayerDeathTest, AnEmptyLevel) { expectSpawnDeath(); }

using PlayerSpawn = GameTest;

TEST_F(PlayerSpawn, FromATunnelTrackBringsBackTheRoomTrack) {
    addRoom(20, 10, 9, 5);
    Room* tunnel = addTunnel(35, 10, 22, 3);
    Player* player = new Player();
    // Switches to the tunnel track without moving the player. The two assertions after it make
    // sure that spawn really has something to bring back.
    player->updateMusic(tunnel);
    ASSERT_FALSE(player->isInRoom());
    ASSERT_FALSE(LevelManager::getInstance().isRoomMusicOn());

    player->spawn();

    EXPECT_TRUE(player->isInRoom());
    EXPECT_TRUE(LevelManager::getInstance().isRoomMusicOn());
    EXPECT_EQ(player->getPosition(), df::Vector(20, 10));
}

using PlayerCounters = GameTest;

// A counter is set to start, changed by delta and expected to end at, and broadcast, the expected
// total.
struct CounterCase {
    const char* name;
    int start;
    int delta;
    bool lives;  // lives, or coins
    int expected;
};

TEST_F(PlayerCounters, AddAndSetBroadcastTheNewTotalEvenForAChangeOfZero) {
    // The totals are not clamped at either end: 0 lives less 1 gives -1, 3 lives plus 5 gives 8,
    // and 2 coins less 5 gives -3.
    const CounterCase cases[] = {
        {"last life lost", 1, -1, true, 0},     {"coins past 50", 48, 4, false, 52},
        {"lives unchanged", 3, 0, true, 3},     {"coins unchanged", 7, 0, false, 7},
        {"lives below zero", 0, -1, true, -1},  {"lives above three", 3, 5, true, 8},
        {"coins taken away", 2, -5, false, -3},
    };
    addRoom(20, 10, 9, 5);
    Player* player = new Player();
    auto* listener = new ViewEventListener();
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.lives) {
            player->setLives(c.start);
        } else {
            player->setCoins(c.start);
        }
        // Setting the start value broadcasts too, so the list is emptied to leave only the event
        // of the add that follows.
        listener->events.clear();
        if (c.lives) {
            player->addLives(c.delta);
            EXPECT_EQ(player->getLives(), c.expected);
        } else {
            player->addCoins(c.delta);
            EXPECT_EQ(player->getCoins(), c.expected);
        }
        ASSERT_EQ(listener->events.size(), 1u);
        EXPECT_EQ(listener->events[0].tag, c.lives ? "Lives" : "Coins");
        EXPECT_EQ(listener->events[0].value, c.expected);
        // For 48 coins plus 4 the event carries 52, the new total, and so is not flagged as a
        // delta.
        EXPECT_FALSE(listener->events[0].delta);
    }
}

using PlayerMusic = GameTest;

TEST_F(PlayerMusic, SwapsOnlyWhenPassingBetweenRoomAndTunnel) {
    Room* room = addRoom(20, 10, 9, 5);
    Room* tunnel = addTunnel(35, 10, 22, 3);
    Room* other_tunnel = addTunnel(20, 20, 3, 8);
    Room* exit_room = addRoom(60, 10, 9, 5);
    exit_room->setType(EXIT_ROOM_TYPE);
    Player* player = new Player();

    struct Step {
        const char* name;
        Room* area;
        bool in_room;
        bool room_music_on;
    };
    // The rows form one walk, since the player keeps its music state between calls: each name
    // gives the area before and after. The exit room counts as a room, so entering it from a
    // tunnel brings the room track back.
    const Step steps[] = {
        {"room to room", room, true, true},
        {"room to tunnel", tunnel, false, false},
        {"tunnel to tunnel", other_tunnel, false, false},
        {"tunnel to exit room", exit_room, true, true},
        {"exit room to tunnel", tunnel, false, false},
        {"tunnel to room", room, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        player->updateMusic(step.area);
        EXPECT_EQ(player->isInRoom(), step.in_room);
        EXPECT_EQ(LevelManager::getInstance().isRoomMusicOn(), step.room_music_on);
    }
}

using PlayerDrawing = GameTest;

TEST_F(PlayerDrawing, DrawsAMagentaPOverTheRoomAndItsItems) {
    addRoom(20, 10, 9, 5);
    Player* player = new Player();
    harness.runFrames(1);
    const std::vector<df::DrawnCell> cells = harness.cellsWith('p');
    // Exactly one cell in the whole frame may hold the letter, and the assertion also guards the
    // indexing below.
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].position, df::Vector(20, 10));
    EXPECT_EQ(cells[0].color, df::MAGENTA);
    EXPECT_EQ(harness.grid()[10][20], 'p');
    EXPECT_EQ(player->draw(), 0);
}

TEST_F(PlayerDrawing, TurnsRedWhenTheTimeIsUsedUp) {
    addRoom(20, 10, 9, 5);
    Player* player = new Player();
    // Set before the step event is sent, so the player handles that event with no time left.
    LevelManager::getInstance().setTime(0);
    df::EventStep step(30);
    player->eventHandler(&step);
    harness.runFrames(1);
    const std::vector<df::DrawnCell> cells = harness.cellsWith('p');
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].color, df::RED);
}

}  // namespace
