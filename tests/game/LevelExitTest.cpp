#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayerInLevel.h"
#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/ObjectList.h"
#include "df/WorldManager.h"
#include "dungeon/Room.h"
#include "player/Coin.h"
#include "player/Exit.h"
#include "player/Food.h"
#include "player/Player.h"
#include "ui/CoinsDisplay.h"
#include "ui/GameStart.h"
#include "ui/LivesDisplay.h"
#include "ui/TimeDisplay.h"

namespace {

/// A hand-built first level: one room (x 5.5 to 20.5, y 5.5 to 10.5) with the player on (13, 8),
/// a tunnel, sounds loaded and the HUD up.
class LevelExit : public PlayerInLevel {
protected:
    void SetUp() override {
        GameTest::SetUp();
        loadSounds();
        room = addRoom(13, 8, 15, 5);
        tunnel = addTunnel(30, 8, 20, 3);
        player = new Player();
        time_display = new TimeDisplay();
        lives_display = new LivesDisplay();
        coins_display = new CoinsDisplay();
        listener = new ViewEventListener();
    }

    bool isNewRoom(const df::Object* area) const {
        for (const Room* listed : LevelManager::getInstance().getRooms()) {
            if (listed == area) return true;
        }
        return false;
    }

    /// The listed area typed "Room" whose centre the player stands on, or nullptr.
    const Room* spawnRoom() const {
        for (const Room* listed : LevelManager::getInstance().getRooms()) {
            if (listed->getType() == ROOM_TYPE && listed->getPosition() == player->getPosition()) {
                return listed;
            }
        }
        return nullptr;
    }

    TimeDisplay* time_display = nullptr;
    LivesDisplay* lives_display = nullptr;
    CoinsDisplay* coins_display = nullptr;
};

TEST_F(LevelExit, AnExitAtAThirdOfACellIsTakenFromTheTwoCellsItOverlaps) {
    struct FromCase {
        float x;
        bool taken;
    };
    const FromCase cases[] = {{11, false}, {12, true}, {13, true}, {14, false}};
    for (const FromCase& c : cases) {
        SCOPED_TRACE(c.x);
        const int level = LevelManager::getInstance().getLevel();
        Exit* exit = new Exit(df::Vector(12.0f + 1.0f / 3.0f, 8));
        player->setPosition(df::Vector(c.x, 8));
        player->collectItems();
        EXPECT_EQ(markedForDelete(exit), c.taken);
        EXPECT_EQ(LevelManager::getInstance().getLevel(), level + (c.taken ? 1 : 0));
        df::WorldManager::getInstance().markForDelete(exit);
        harness.runFrames(1);
    }
}

TEST_F(LevelExit, TakingTheExitBuildsTheNextLevelAroundThePlayer) {
    LevelManager& level_manager = LevelManager::getInstance();
    player->setCoins(37);
    player->setLives(5);
    level_manager.setTime(4);
    room->setDiscovered(true);
    Exit* exit = new Exit(df::Vector(14, 8));
    Coin* old_coin = new Coin(df::Vector(6, 6), 2);
    const int survived = level_manager.getTimeSurvived();
    listener->events.clear();

    ASSERT_EQ(release(df::Keyboard::D), 1);

    EXPECT_NE(harness.logText().find("Exiting level!\n"), std::string::npos);
    EXPECT_EQ(plays("Staircase"), 1);
    EXPECT_EQ(level_manager.getLevel(), 1);
    for (const df::Object* old : {static_cast<df::Object*>(room), static_cast<df::Object*>(tunnel),
                                  static_cast<df::Object*>(exit), static_cast<df::Object*>(old_coin)}) {
        EXPECT_TRUE(markedForDelete(old));
        EXPECT_FALSE(isNewRoom(old));
    }
    EXPECT_FALSE(level_manager.getRooms().empty());
    const Room* spawned_in = spawnRoom();
    ASSERT_NE(spawned_in, nullptr) << "the player stands on a room's centre";
    EXPECT_TRUE(spawned_in->isDiscovered());
    EXPECT_TRUE(level_manager.isRoomMusicOn());
    EXPECT_EQ(player->getCoins(), 37);
    EXPECT_EQ(player->getLives(), 5);
    EXPECT_EQ(level_manager.getTimeSurvived(), survived);
    const int bonus = level_manager.getTime() - 4;
    EXPECT_LE(bonus, 15);
    EXPECT_GE(bonus, 15 - level_manager.getDifficulty());
    // The move is over: a second key in the same frame does nothing.
    EXPECT_TRUE(player->hasMovedThisStep());
    EXPECT_EQ(release(df::Keyboard::A), 0);

    harness.runFrames(1);
    for (const df::Object* old : {static_cast<df::Object*>(room), static_cast<df::Object*>(tunnel),
                                  static_cast<df::Object*>(exit), static_cast<df::Object*>(old_coin)}) {
        EXPECT_FALSE(inWorld(old));
    }
    EXPECT_TRUE(inWorld(player));
    const std::vector<std::string> grid = harness.grid();
    EXPECT_EQ(
        grid[static_cast<size_t>(player->getPosition().getY())][static_cast<size_t>(player->getPosition().getX())],
        'p');
}

TEST_F(LevelExit, TheCountersStandAndTimeShowsTheNewBonus) {
    harness.runFrames(1);  // past the clock's tick in frame 0
    LevelManager& level_manager = LevelManager::getInstance();
    player->setCoins(12);
    level_manager.setTime(6);
    new Exit(df::Vector(14, 8));
    listener->events.clear();

    ASSERT_EQ(release(df::Keyboard::RIGHTARROW), 1);
    ASSERT_FALSE(listener->events.empty());
    EXPECT_EQ(listener->events.front().tag, "Time");
    EXPECT_EQ(listener->events.front().value, level_manager.getTime());
    harness.runFrames(1);  // frame 1: no tick

    EXPECT_EQ(level_manager.getTimeDisplay(), time_display);
    EXPECT_EQ(level_manager.getLivesDisplay(), lives_display);
    EXPECT_EQ(level_manager.getCoinsDisplay(), coins_display);
    for (const df::Object* counter : {static_cast<df::Object*>(time_display), static_cast<df::Object*>(lives_display),
                                      static_cast<df::Object*>(coins_display)}) {
        EXPECT_TRUE(inWorld(counter));
    }
    EXPECT_GT(level_manager.getTime(), 6);
    EXPECT_EQ(time_display->getValue(), level_manager.getTime());
    EXPECT_EQ(lives_display->getValue(), 3);
    EXPECT_EQ(coins_display->getValue(), 12);
    const std::string shown = " Time " + std::to_string(time_display->getValue()) + " ";
    EXPECT_NE(harness.grid()[1].find(shown), std::string::npos) << harness.grid()[1];
}

/// A value that tells the coin on each whole cell of the world apart.
int cellValue(float x, float y) { return 1 + static_cast<int>(x) + 80 * static_cast<int>(y); }

TEST_F(LevelExit, TheOldLevelsItemsAfterTheExitAreTestedAtTheNewSpawnCell) {
    // The exit comes first in the world's list; after it an old coin on every whole cell of the
    // world, each worth a different amount. Taking the exit puts the player on some cell of the
    // new level: the old coin lying there is collected in the same scan, the one on the cell the
    // player left is not (unless the two cells are one), and none of the new level's items is in
    // the scan.
    new Exit(df::Vector(14, 8));
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 80; ++x) {
            const float cx = static_cast<float>(x);
            const float cy = static_cast<float>(y);
            new Coin(df::Vector(cx, cy), cellValue(cx, cy));
        }
    }

    ASSERT_EQ(release(df::Keyboard::RIGHTARROW), 1);

    ASSERT_NE(spawnRoom(), nullptr);
    const df::Vector spawn = player->getPosition();
    EXPECT_EQ(player->getCoins(), cellValue(spawn.getX(), spawn.getY()));
    EXPECT_EQ(plays("Coin"), 1);
    EXPECT_EQ(plays("Staircase"), 1);
}

TEST_F(LevelExit, ACoinBeforeTheExitOnTheSameCellIsCollectedInTheOldLevel) {
    new Coin(df::Vector(14, 8), 3);
    new Exit(df::Vector(14, 8));
    ASSERT_EQ(release(df::Keyboard::RIGHTARROW), 1);
    EXPECT_EQ(player->getCoins(), 3);
    EXPECT_EQ(plays("Coin"), 1);
    EXPECT_EQ(plays("Staircase"), 1);
}

TEST_F(LevelExit, EachExitRevealsOnlyWhereThePlayerNowStands) {
    // Level after level, the exit lies next to the player; the move ends in the new level, and the
    // areas it reveals are those around the player's new cell, not around the cell it left.
    struct Direction {
        df::Keyboard::Key key;
        df::Vector offset;
    };
    const Direction directions[] = {{df::Keyboard::RIGHTARROW, {1, 0}},
                                    {df::Keyboard::LEFTARROW, {-1, 0}},
                                    {df::Keyboard::DOWNARROW, {0, 1}},
                                    {df::Keyboard::UPARROW, {0, -1}}};
    LevelManager& level_manager = LevelManager::getInstance();
    for (int level = 1; level <= 24; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const Direction* way = nullptr;
        for (const Direction& direction : directions) {
            const df::Vector next = player->getPosition() + direction.offset;
            if (level_manager.roomAt(df::getWorldBox(player, next)) != nullptr) {
                way = &direction;
                break;
            }
        }
        ASSERT_NE(way, nullptr);
        new Exit(player->getPosition() + way->offset);
        harness.runFrames(1);  // a new frame for the move
        ASSERT_EQ(release(way->key), 1);
        ASSERT_EQ(level_manager.getLevel(), level);
        for (const Room* area : level_manager.getRooms()) {
            if (area->isDiscovered()) {
                EXPECT_TRUE(df::boxContainsBox(df::getWorldBox(area), df::getWorldBox(player)))
                    << area->getType() << " at " << area->getPosition().getX() << ", " << area->getPosition().getY();
            }
        }
    }
}

// A whole run through frames: P, then the exit of level 1 taken by hand.
using LevelExitInARun = GameTest;

TEST_F(LevelExitInARun, TheExitOfTheFirstLevelLeadsToTheSecond) {
    loadSounds();
    new GameStart();
    harness.tapKey(df::Keyboard::P, harness.nextFrame());
    harness.runFrames(1);
    LevelManager& level_manager = LevelManager::getInstance();
    ASSERT_EQ(level_manager.getLevel(), 1);
    const df::ObjectList exits = df::WorldManager::getInstance().objectsOfType(EXIT_TYPE);
    ASSERT_EQ(exits.getCount(), 1);
    Player* player = level_manager.getPlayer();
    TimeDisplay* time_display = level_manager.getTimeDisplay();
    const df::Vector exit_at = exits[0]->getPosition();
    const int old_exit_id = exits[0]->getId();
    const int time_before = level_manager.getTime();
    player->setPosition(df::Vector(std::round(exit_at.getX()), std::round(exit_at.getY())));
    player->collectItems();
    EXPECT_EQ(level_manager.getLevel(), 2);
    EXPECT_EQ(level_manager.getPlayer(), player);
    EXPECT_EQ(level_manager.getTimeDisplay(), time_display);
    EXPECT_GT(level_manager.getTime(), time_before);
    EXPECT_EQ(time_display->getValue(), level_manager.getTime());
    harness.runFrames(1);
    ASSERT_EQ(df::WorldManager::getInstance().objectsOfType(EXIT_TYPE).getCount(), 1);
    EXPECT_NE(df::WorldManager::getInstance().objectsOfType(EXIT_TYPE)[0]->getId(), old_exit_id);
}

}  // namespace
