// Level generation: what every level holds, whatever the seed. The exact levels of fixed seeds
// (areas, items, time) are pinned by the level records in tests/golden; the checks here hold for
// hundreds of seeds and for the difficulties the records never reach.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Backend.h"
#include "df/Box.h"
#include "df/ViewObject.h"
#include "df/WorldManager.h"
#include "dungeon/Room.h"
#include "player/Coin.h"
#include "player/Food.h"
#include "support/GameTest.h"
#include "support/NamedCases.h"
#include "support/WalkGrid.h"

namespace {

/// One level built on the given difficulty from a seed, as the exit builds the next one.
void generate(int start_difficulty, unsigned int seed) {
    LevelManager& levels = LevelManager::getInstance();
    levels.setDifficulty(start_difficulty);
    std::srand(seed);
    levels.generateLevel();
}

/// Clears the level and lets the world destroy it.
void clearLevel(df::Harness& harness) {
    LevelManager::getInstance().clearLevel();
    harness.runFrames(1);
}

/// The four plans have 7, 9, 10 and 11 areas: the count tells which one a level was built after.
int layoutOf(const std::vector<Room*>& rooms) {
    static const std::map<size_t, int> layout_by_areas = {{7, 0}, {9, 1}, {10, 2}, {11, 3}};
    const auto found = layout_by_areas.find(rooms.size());
    return found == layout_by_areas.end() ? -1 : found->second;
}

std::vector<df::Object*> objectsOfType(const std::string& type) {
    std::vector<df::Object*> found;
    for (df::Object* object : worldObjects()) {
        if (object->getType() == type) {
            found.push_back(object);
        }
    }
    return found;
}

/// The coins and food of the level.
std::vector<df::Object*> levelItems() {
    std::vector<df::Object*> items = objectsOfType(COIN_TYPE);
    const std::vector<df::Object*> food = objectsOfType(FOOD_TYPE);
    items.insert(items.end(), food.begin(), food.end());
    return items;
}

/// The number of coins and food lying in the area.
int itemsIn(const Room* area) {
    int count = 0;
    for (const df::Object* item : levelItems()) {
        count += df::boxContainsPoint(df::getWorldBox(area), item->getPosition()) ? 1 : 0;
    }
    return count;
}

/// The one-cell box of a player standing at `place`.
df::Box cellBoxAt(df::Vector place) { return df::Box(place - df::Vector(0.5f, 0.5f), 0.99f, 0.99f); }

/// Every place a player standing at `start` can walk to, one cell at a time, its box inside some
/// area all the way.
std::vector<df::Vector> walkFrom(df::Vector start) {
    const WalkGrid grid(df::Vector(0, 0), df::WorldManager::getInstance().getBoundary(), [](df::Vector place) {
        return LevelManager::getInstance().roomAt(cellBoxAt(place)) != nullptr;
    });
    return grid.reachableFrom(df::Vector(std::trunc(start.getX()), std::trunc(start.getY())));
}

/// The areas (list indices) that hold one of the places.
std::set<size_t> areasOf(const std::vector<df::Vector>& places) {
    const std::vector<Room*>& rooms = LevelManager::getInstance().getRooms();
    std::set<size_t> areas;
    for (const df::Vector place : places) {
        for (size_t i = 0; i < rooms.size(); ++i) {
            if (df::boxContainsBox(df::getWorldBox(rooms[i]), cellBoxAt(place))) areas.insert(i);
        }
    }
    return areas;
}

/// Whether a player standing on one of the places overlaps the object, and so collects it.
bool collectableFrom(const std::vector<df::Vector>& places, const df::Object* object) {
    return std::any_of(places.begin(), places.end(),
                       [&](df::Vector place) { return df::boxesOverlap(cellBoxAt(place), df::getWorldBox(object)); });
}

/// Checks one generated level against the rules every level keeps; returns the centre of its
/// exit room (or the origin, when there is none).
df::Vector checkLevel(unsigned int seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<Room*>& rooms = LevelManager::getInstance().getRooms();
    EXPECT_NE(layoutOf(rooms), -1) << rooms.size() << " areas";

    int exit_index = -1;
    for (size_t i = 0; i < rooms.size(); ++i) {
        const Room* area = rooms[i];
        const std::string type = area->getType();
        EXPECT_TRUE(type == ROOM_TYPE || type == EXIT_ROOM_TYPE || type == TUNNEL_TYPE) << type;
        EXPECT_EQ(area->getAltitude(), type == TUNNEL_TYPE ? 1 : 2) << i;
        EXPECT_FALSE(area->isDiscovered()) << i;
        if (type == EXIT_ROOM_TYPE) {
            EXPECT_EQ(exit_index, -1) << "a second exit room";
            exit_index = static_cast<int>(i);
        }
        // The default 80 x 24 world holds every plan.
        const df::Box box = df::getWorldBox(area);
        EXPECT_GE(box.getCorner().getX(), 1.5f) << i;
        EXPECT_GE(box.getCorner().getY(), 2.5f) << i;
        EXPECT_LE(box.getCorner().getX() + box.getHorizontal(), 63.0f) << i;
        EXPECT_LE(box.getCorner().getY() + box.getVertical(), 23.0f) << i;
    }
    if (exit_index == -1) {
        ADD_FAILURE() << "no exit room";
        return {};
    }
    const Room* exit_room = rooms[static_cast<size_t>(exit_index)];
    const std::vector<df::Object*> exits = objectsOfType(EXIT_TYPE);
    if (exits.size() != 1) {
        ADD_FAILURE() << exits.size() << " exits";
        return {};
    }
    EXPECT_TRUE(df::boxContainsPoint(df::getWorldBox(exit_room), exits[0]->getPosition()))
        << "the exit lies outside its room";

    // Coins and food lie on whole cells in rooms, never in tunnels.
    for (const df::Object* item : levelItems()) {
        const df::Vector at = item->getPosition();
        EXPECT_EQ(at.getX(), static_cast<float>(static_cast<int>(at.getX())));
        EXPECT_EQ(at.getY(), static_cast<float>(static_cast<int>(at.getY())));
        const Room* area = LevelManager::getInstance().roomAt(at);
        if (area == nullptr) {
            ADD_FAILURE() << "an item outside every area";
            continue;
        }
        EXPECT_NE(area->getType(), TUNNEL_TYPE);
        if (const auto* coin = dynamic_cast<const Coin*>(item)) {
            EXPECT_GE(coin->getValue(), 1);
            EXPECT_LE(coin->getValue(), 4);
        } else {
            EXPECT_EQ(static_cast<const Food*>(item)->getValue(), 1);
        }
        EXPECT_TRUE(collectableFrom(walkFrom(area->getPosition()), item)) << "an item no player can reach";
    }

    // The exit can be walked to from every room but one that stands alone, and that walk passes
    // through every other area of the level.
    const std::vector<df::Vector> from_exit_room = walkFrom(exit_room->getPosition());
    EXPECT_TRUE(collectableFrom(from_exit_room, exits[0])) << "the exit cannot be reached";
    const std::set<size_t> joined = areasOf(from_exit_room);
    int standing_alone = 0;
    for (size_t i = 0; i < rooms.size(); ++i) {
        if (joined.count(i) != 0) continue;
        ++standing_alone;
        EXPECT_EQ(rooms[i]->getType(), ROOM_TYPE) << "area " << i << " is cut off from the exit";
        EXPECT_EQ(areasOf(walkFrom(rooms[i]->getPosition())), std::set<size_t>{i}) << "area " << i;
    }
    EXPECT_LE(standing_alone, 1);
    return exit_room->getPosition();
}

TEST_F(GameTest, EveryLevelHoldsOneReachableExitInItsRoomAndItemsInRooms) {
    // For each plan, the centres of the rooms its exit was seen in.
    std::map<int, std::set<std::pair<float, float>>> exit_rooms;
    for (int start_difficulty : {0, 8}) {
        for (unsigned int seed = 1; seed <= 200; ++seed) {
            generate(start_difficulty, seed);
            const df::Vector exit_room = checkLevel(seed);
            exit_rooms[layoutOf(LevelManager::getInstance().getRooms())].insert({exit_room.getX(), exit_room.getY()});
            clearLevel(harness);
        }
    }
    // Each plan has two rooms the exit can go to, and both come up.
    for (int layout = 0; layout < LAYOUT_COUNT; ++layout) {
        EXPECT_EQ(exit_rooms[layout].size(), 2u) << "layout " << layout;
    }
}

TEST_F(GameTest, DrawnWallsStayInsideTheView) {
    std::set<int> layouts_seen;
    for (unsigned int seed = 1; layouts_seen.size() < static_cast<size_t>(LAYOUT_COUNT) && seed < 200; ++seed) {
        generate(0, seed);
        const std::vector<Room*>& rooms = LevelManager::getInstance().getRooms();
        if (!layouts_seen.insert(layoutOf(rooms)).second) {
            clearLevel(harness);
            continue;
        }
        for (Room* area : rooms) {
            area->setDiscovered(true);
        }
        harness.runFrames(1);
        ASSERT_FALSE(harness.frame().empty());
        for (const df::DrawnCell& cell : harness.frame()) {
            EXPECT_GE(cell.position.getX(), 1.25f) << cell.character;
            EXPECT_LE(cell.position.getX(), 64.0f) << cell.character;
            EXPECT_GE(cell.position.getY(), 2.25f) << cell.character;
            EXPECT_LE(cell.position.getY(), 22.75f) << cell.character;
        }
        clearLevel(harness);
    }
    EXPECT_EQ(layouts_seen.size(), static_cast<size_t>(LAYOUT_COUNT));
}

/// How many coins and food one area (a list index) of a plan holds when the item bound is 1.
struct SeededArea {
    size_t index;
    int least;
    int most;
};

TEST_F(GameTest, ABoundOfOneSeedsOnlyWhatItAllows) {
    // Every other area holds none. Layout 0 seeds only its 15 x 5 room, with exactly one item.
    const std::map<int, std::vector<SeededArea>> seeded_at_bound_one = {
        {0, {{3, 1, 1}}},
        {1, {{2, 0, 1}, {8, 0, 3}}},
        {2, {{2, 1, 1}, {9, 0, 1}}},
        {3, {{5, 0, 3}, {6, 0, 1}, {8, 0, 1}}},
    };
    for (unsigned int seed = 1; seed <= 80; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        generate(8, seed);  // a difficulty of 8 or more: the bound is 1
        const std::vector<Room*>& rooms = LevelManager::getInstance().getRooms();
        const int layout = layoutOf(rooms);
        ASSERT_NE(layout, -1);
        for (size_t i = 0; i < rooms.size(); ++i) {
            int least = 0;
            int most = 0;
            for (const SeededArea& seeded : seeded_at_bound_one.at(layout)) {
                if (seeded.index == i) {
                    least = seeded.least;
                    most = seeded.most;
                }
            }
            const int count = rooms[i]->getType() == TUNNEL_TYPE ? 0 : itemsIn(rooms[i]);
            EXPECT_GE(count, least) << "layout " << layout << " area " << i;
            EXPECT_LE(count, most) << "layout " << layout << " area " << i;
        }
        clearLevel(harness);
    }
}

TEST_F(GameTest, LayoutOneDrawsEachOfItsThreeWidthsApart) {
    std::set<std::vector<float>> width_triples;
    for (unsigned int seed = 1; seed <= 150; ++seed) {
        generate(0, seed);
        const std::vector<Room*>& rooms = LevelManager::getInstance().getRooms();
        if (layoutOf(rooms) == 1) {
            std::vector<float> widths;
            for (size_t drawn : {0, 2, 8}) {
                widths.push_back(rooms[drawn]->getBox().getHorizontal());
                EXPECT_GE(widths.back(), DRAWN_WIDTH_LEAST);
                EXPECT_LT(widths.back(), DRAWN_WIDTH_LEAST + DRAWN_WIDTH_CHOICES);
            }
            width_triples.insert(widths);
        }
        clearLevel(harness);
    }
    bool some_differ = false;
    for (const std::vector<float>& widths : width_triples) {
        some_differ = some_differ || widths[0] != widths[1] || widths[1] != widths[2];
    }
    EXPECT_TRUE(some_differ);
    EXPECT_GT(width_triples.size(), 5u);
}

struct BonusCase {
    const char* name;
    int start_difficulty;
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(BonusCase)

class TimeBonusTest : public GameTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(TimeBonusTest, RaisesDifficultyAndLevelAndGrantsTheBonus) {
    LevelManager& levels = LevelManager::getInstance();
    auto* listener = new df::ViewObject();
    listener->setViewString(TIME_TAG);
    const int start = GetParam().start_difficulty;
    std::set<int> raises;
    int lowest_bonus = LEVEL_TIME_BONUS;
    for (unsigned int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        levels.setTime(100);
        const int level_before = levels.getLevel();
        const int survived_before = levels.getTimeSurvived();
        generate(start, seed);
        const int difficulty = levels.getDifficulty();
        const int bonus = levels.getTime() - 100;
        raises.insert(difficulty - start);
        EXPECT_EQ(levels.getLevel(), level_before + 1);
        EXPECT_EQ(listener->getValue(), levels.getTime());
        EXPECT_EQ(levels.getTimeSurvived(), survived_before);
        // The raised difficulty takes from 0 to all of itself off the bonus.
        EXPECT_LE(bonus, LEVEL_TIME_BONUS);
        EXPECT_GE(bonus, LEVEL_TIME_BONUS - difficulty);
        if (difficulty == 0) {
            EXPECT_EQ(bonus, LEVEL_TIME_BONUS);
        }
        lowest_bonus = std::min(lowest_bonus, bonus);
        clearLevel(harness);
    }
    EXPECT_EQ(raises, (std::set<int>{0, 1, 2}));
    if (start >= 20) {
        EXPECT_LT(lowest_bonus, 0) << "a high difficulty can take time away";
    }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, TimeBonusTest,
                         ::testing::Values(BonusCase{"FirstLevel", 0}, BonusCase{"Middling", 7},
                                           BonusCase{"Twenty", 20}),
                         caseName<BonusCase>);

}  // namespace
