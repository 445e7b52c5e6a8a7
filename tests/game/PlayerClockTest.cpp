/*
 * Sends the player step events with chosen frame numbers and checks the time, lives, colour,
 * sounds and view events that result. The fixture lays out a room and a tunnel, then adds a player
 * and a listener that records view events. Time and time survived live in the LevelManager
 * singleton, so the table and death tests set the time first and compare survival with a count
 * taken just before the step. The death tests go on to the cleared level and the title screen, and
 * the last test plays a whole run through real engine frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerInLevel.h"
#include "core/LevelManager.h"
#include "df/Color.h"
#include "df/EventKeyboard.h"
#include "df/EventStep.h"
#include "df/WorldManager.h"
#include "dungeon/Room.h"
#include "player/Coin.h"
#include "player/Player.h"
#include "support/OutputCapture.h"
#include "ui/GameStart.h"

namespace {

class PlayerClock : public PlayerInLevel {
protected:
    void SetUp() override {
        GameTest::SetUp();
        loadSounds();
        // The room covers x 15.5 to 24.5 and the tunnel x 22.5 to 41.5, so they overlap and form
        // one connected floor. A player at x 30 is in the tunnel alone.
        room = addRoom(20, 10, 9, 5);
        tunnel = addTunnel(32, 10, 19, 3);
        player = new Player();
        listener = new ViewEventListener();
    }
};

// What one step event does to a player that starts with 3 lives.
struct TickCase {
    const char* name;
    bool start_red;
    int time_before;
    int step_count;
    int time_after;
    int color_after;
    int lives_after;
    int survived_gained;
    std::vector<std::string> tags;
    int pain_sounds;
};

// A frame divisible by 30 is a tick. With time left it spends one unit and turns the player
// magenta; with none left, or a negative amount, it leaves the time alone and turns the player
// red, and a frame also divisible by 90 costs a life. So 330 only reddens, while 360 takes a life.
// Either way the tick counts as survived and a Time event goes out.
TEST_F(PlayerClock, EveryThirtiethFrameSpendsTimeThenEveryNinetiethALife) {
    const TickCase cases[] = {
        {"the last unit spent, still magenta", false, 1, 300, 0, df::MAGENTA, 3, 1, {"Time"}, 0},
        {"used up: red, no life lost", false, 0, 330, 0, df::RED, 3, 1, {"Time"}, 0},
        {"used up on a multiple of 90: a life", false, 0, 360, 0, df::RED, 2, 1, {"Lives", "Time"}, 1},
        {"multiple of 45 only", false, 5, 45, 5, df::MAGENTA, 3, 0, {}, 0},
        {"multiple of 45 only, 135", false, 5, 135, 5, df::MAGENTA, 3, 0, {}, 0},
        {"multiple of 45 only, 225, time used up", false, 0, 225, 0, df::MAGENTA, 3, 0, {}, 0},
        {"between ticks", false, 0, 31, 0, df::MAGENTA, 3, 0, {}, 0},
        {"the first frame is a tick", false, 15, 0, 14, df::MAGENTA, 3, 1, {"Time"}, 0},
        {"the first frame with no time takes a life", false, 0, 0, 0, df::RED, 2, 1, {"Lives", "Time"}, 1},
        {"a multiple of 30 and not of 45", false, 0, 390, 0, df::RED, 3, 1, {"Time"}, 0},
        {"negative time counts as used up", false, -3, 330, -3, df::RED, 3, 1, {"Time"}, 0},
        {"negative time on a multiple of 90", false, -3, 450, -3, df::RED, 2, 1, {"Lives", "Time"}, 1},
        {"time regained turns the player magenta", true, 10, 600, 9, df::MAGENTA, 3, 1, {"Time"}, 0},
        {"red stays red between ticks", true, 10, 601, 10, df::RED, 3, 0, {}, 0},
    };
    LevelManager& level_manager = LevelManager::getInstance();
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Bring the player to the colour the case starts from.
        level_manager.setTime(c.start_red ? 0 : 1);
        // Frame 30 is a tick but no multiple of 90, so it sets the colour without costing a life:
        // time 0 gives red, time 1 is spent and gives magenta.
        step(30);
        ASSERT_EQ(player->getColor(), c.start_red ? df::RED : df::MAGENTA);
        player->setLives(3);
        // Has to follow the colouring step, which may itself have spent a unit.
        level_manager.setTime(c.time_before);
        const int survived = level_manager.getTimeSurvived();
        // The sound count runs on through all the cases, so only the difference belongs to this
        // one.
        const int pain = plays("Pain");
        // Cleared last, because the colouring step and setTime send view events of their own.
        listener->events.clear();

        EXPECT_EQ(step(c.step_count), 1);

        EXPECT_EQ(level_manager.getTime(), c.time_after);
        EXPECT_EQ(player->getColor(), c.color_after);
        EXPECT_EQ(player->getLives(), c.lives_after);
        EXPECT_EQ(level_manager.getTimeSurvived(), survived + c.survived_gained);
        EXPECT_EQ(listener->tags(), c.tags);
        for (const SeenViewEvent& seen : listener->events) {
            // Events carry the new total, not the change.
            EXPECT_EQ(seen.value, seen.tag == "Time" ? c.time_after : c.lives_after);
        }
        EXPECT_EQ(plays("Pain") - pain, c.pain_sounds);
        EXPECT_EQ(plays("Death"), 0);
    }
}

// A move marks the frame as used, and the next step event must lift that mark whether or not it is
// a tick; 1, 45 and 91 are no multiples of 30.
TEST_F(PlayerClock, EveryStepEventOpensTheFrameForAMove) {
    for (int step_count : {1, 30, 45, 90, 91}) {
        SCOPED_TRACE(step_count);
        ASSERT_EQ(release(df::Keyboard::RIGHTARROW), 1);
        ASSERT_TRUE(player->hasMovedThisStep());
        step(step_count);
        EXPECT_FALSE(player->hasMovedThisStep());
        // Puts the player back so that each pass moves from the same cell.
        player->setPosition(df::Vector(20, 10));
    }
}

TEST_F(PlayerClock, OtherEventsAreNotThePlayersBusiness) {
    df::Event other;
    other.setType("df-collision");
    EXPECT_EQ(player->eventHandler(&other), 0);
    // A view event for "Lives" is meant for the display: the player returns 0 and keeps its 3
    // lives rather than taking the 9.
    df::EventView view("Lives", 9, false);
    EXPECT_EQ(player->eventHandler(&view), 0);
    EXPECT_EQ(player->getLives(), 3);
}

/// Takes the last life on a multiple of 90, the player standing in a room or in a tunnel.
class PlayerDeath : public PlayerClock {
protected:
    // Returns void because GoogleTest's ASSERT macros can only be used in functions that do.
    void dieOnce(bool in_tunnel) {
        LevelManager& level_manager = LevelManager::getInstance();
        if (in_tunnel) {
            player->setPosition(df::Vector(30, 10));
            // Turns the room track off first, so that finding it on after the death proves a
            // switch.
            player->updateMusic(tunnel);
            ASSERT_FALSE(level_manager.isRoomMusicOn());
        }
        player->setLives(1);
        level_manager.setTime(0);
        const int survived = level_manager.getTimeSurvived();
        // Drops the Time event sent by setTime; after the death only a Lives event may be in the
        // list.
        listener->events.clear();

        OutputCapture capture;
        EXPECT_EQ(step(360), 1);
        const std::string printed = capture.takeNew();

        EXPECT_EQ(player->getLives(), 0);
        EXPECT_EQ(listener->tags(), std::vector<std::string>{"Lives"});
        EXPECT_EQ(listener->events[0].value, 0);
        EXPECT_EQ(plays("Death"), 1);
        // The last life plays Death in place of Pain, not both.
        EXPECT_EQ(plays("Pain"), 0);
        // The tick in which the player dies is not survived.
        EXPECT_EQ(level_manager.getTimeSurvived(), survived);
        // rfind with position 0 tests whether the text starts with this prefix. The three escaped
        // bytes are an em dash in UTF-8.
        EXPECT_EQ(printed.rfind("You died \xE2\x80\x94 0 coins; ", 0), 0u) << printed;
        EXPECT_FALSE(level_manager.hasPlayer());
        EXPECT_TRUE(level_manager.getRooms().empty());
        // Deletion is deferred: the player is only marked here and leaves the world when the next
        // frame updates it, which is why a frame is run before the inWorld checks.
        EXPECT_TRUE(markedForDelete(player));
        // The title screen comes back, with the room track.
        EXPECT_TRUE(level_manager.isRoomMusicOn());
        bool title_screen = false;
        for (df::Object* object : df::WorldManager::getInstance().getAllObjects()) {
            title_screen = title_screen || dynamic_cast<GameStart*>(object) != nullptr;
        }
        EXPECT_TRUE(title_screen);
        harness.runFrames(1);
        EXPECT_FALSE(inWorld(player));
        EXPECT_FALSE(inWorld(room));
    }
};

TEST_F(PlayerDeath, InARoomKeepsTheRoomTrack) { dieOnce(false); }

TEST_F(PlayerDeath, InATunnelSwapsBackToTheRoomTrack) { dieOnce(true); }

// Between the death and the next world update the dead player still exists and can be handed
// events, although a new player may already be registered. A key it receives then must not move it
// or touch the new run.
TEST_F(PlayerDeath, AKeyAfterTheDeathMovesNothingEvenIfANewRunStartsInThatFrame) {
    player->setLives(1);
    LevelManager::getInstance().setTime(0);
    {
        // Keeps the death message out of the test's own output.
        const OutputCapture death_line;
        step(360);
    }
    ASSERT_FALSE(LevelManager::getInstance().hasPlayer());

    // P on the new title screen starts the next run before the frame's world update.
    const df::EventKeyboard press_p(df::Keyboard::P, df::KEY_PRESSED);
    // Sent straight to the world manager, because running a frame would delete the dead player
    // before it could be tested.
    df::WorldManager::getInstance().onEvent(&press_p);
    ASSERT_TRUE(LevelManager::getInstance().hasPlayer());
    Player* next_player = LevelManager::getInstance().getPlayer();
    ASSERT_NE(next_player, player);

    // The dead player stands beside the new spawn cell, where the new level has floor.
    const df::Vector spawn = next_player->getPosition();
    // One cell left of the spawn cell, so a move to the right would carry it onto the coin placed
    // there.
    player->setPosition(spawn + df::Vector(-1, 0));
    new Coin(spawn, 4);
    EXPECT_EQ(release(df::Keyboard::RIGHTARROW), 1);
    EXPECT_EQ(player->getPosition(), spawn + df::Vector(-1, 0));
    EXPECT_EQ(next_player->getCoins(), 0);
}

// A whole run through the engine's frames: P in the first frame, then nobody touches a key.
using PlayerClockInFrames = GameTest;

TEST_F(PlayerClockInFrames, AnUntouchedRunDiesAtFrame720WithItsTimeSurvived) {
    loadSounds();
    new GameStart();
    harness.tapKey(df::Keyboard::P, 0);
    // Ticks at 30 ... 450 spend the 15 units; red from 480; lives go at 540, 630 and 720.
    harness.runFrames(451);
    LevelManager& level_manager = LevelManager::getInstance();
    ASSERT_TRUE(level_manager.hasPlayer());
    Player* player = level_manager.getPlayer();
    EXPECT_EQ(level_manager.getTime(), 0);
    EXPECT_EQ(player->getColor(), df::MAGENTA);
    EXPECT_EQ(level_manager.getTimeSurvived(), 15);
    harness.runFrames(30);  // up to 480
    EXPECT_EQ(player->getColor(), df::RED);
    EXPECT_EQ(player->getLives(), 3);
    harness.runFrames(60);  // up to 540
    EXPECT_EQ(player->getLives(), 2);
    EXPECT_EQ(plays("Pain"), 1);
    harness.runFrames(90);  // up to 630
    EXPECT_EQ(player->getLives(), 1);
    EXPECT_EQ(plays("Pain"), 2);
    harness.runFrames(89);  // up to 719
    EXPECT_EQ(player->getLives(), 1);
    EXPECT_EQ(plays("Death"), 0);

    OutputCapture capture;
    harness.runFrames(1);  // frame 720
    const std::string printed = capture.takeNew();

    // 23 is the 15 ticks that spent time plus the 8 from 480 to 690; the fatal tick at 720 is not
    // counted.
    EXPECT_EQ(printed, "You died \xE2\x80\x94 0 coins; 23 time survived; 1 max level reached.\n");
    EXPECT_EQ(plays("Death"), 1);
    EXPECT_NE(harness.logText().find("\n==YOU DIED :(\n ==0 coins; 23 time survived; 1 max "
                                     "level reached.\n"),
              std::string::npos);
    const df::ObjectList left = df::WorldManager::getInstance().getAllObjects();
    // The frame that killed the player also finished its world update, so the old level is gone
    // and the title screen is the only object left.
    ASSERT_EQ(left.getCount(), 1);
    EXPECT_NE(dynamic_cast<GameStart*>(left[0]), nullptr);

    // P on the new title screen starts a fresh run with fresh counters.
    harness.tapKeyNext(df::Keyboard::P);
    harness.runFrames(1);
    ASSERT_TRUE(level_manager.hasPlayer());
    EXPECT_EQ(level_manager.getPlayer()->getLives(), 3);
    EXPECT_EQ(level_manager.getLevel(), 1);
    EXPECT_EQ(level_manager.getTimeSurvived(), 0);
    const std::string top = harness.grid()[1];
    // Still 15, as no tick has come yet in the new run.
    EXPECT_EQ(top.substr(9, 9), " Time 15 ") << top;
    EXPECT_EQ(top.substr(36, 9), " Lives 3 ") << top;
    EXPECT_EQ(top.substr(63, 9), " Coins 0 ") << top;
}

}  // namespace
