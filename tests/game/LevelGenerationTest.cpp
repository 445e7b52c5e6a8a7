// Level generation: the four plans, their seeding, the time bonus and the draw order.
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/LevelManager.h"
#include "df/Backend.h"
#include "df/Box.h"
#include "df/ViewObject.h"
#include "df/WorldManager.h"
#include "dungeon/Room.h"
#include "support/GameTest.h"
#include "support/WalkGrid.h"

namespace {

/// The first seed from `from` whose level, built on `start_difficulty`, uses `layout`, and whose
/// difficulty draw is below `difficulty_draw_below`.
unsigned int seedForLayout(int layout, int start_difficulty, unsigned int from = 1, int difficulty_draw_below = 3) {
    for (unsigned int seed = from;; ++seed) {
        std::srand(seed);
        const int raise = std::rand() % 3;
        const int difficulty = start_difficulty + raise;
        std::rand();  // time bonus, whatever the difficulty
        (void)difficulty;
        if (std::rand() % 4 == layout && raise < difficulty_draw_below) {
            return seed;
        }
    }
}

/// One generated level, built from a fresh level manager on the given difficulty and seed.
void generate(int start_difficulty, unsigned int seed) {
    LevelManager& levels = LevelManager::getInstance();
    levels.setDifficulty(start_difficulty);
    std::srand(seed);
    levels.generateLevel();
}

struct AreaRow {
    bool is_tunnel;
    float x;
    float y;
    float width;  // 0: drawn, 4 to 6
    float height;
};

/// Layout 0's two bottom rooms trade places on an odd draw: either the 5 x 6 room at x 10 or the
/// 10 x 6 room at x 50.
constexpr float kEither = -1;

struct SeedRange {
    int index;  // in the level's list
    int max_at_bound_1;
    int max_at_bound_5;
    int min;
};

struct LayoutCase {
    int layout;
    std::vector<AreaRow> areas;        // in list order
    std::vector<int> exit_candidates;  // list indices
    std::vector<SeedRange> seeded;     // rooms that may hold items; every other room holds none
    bool exit_room_may_hold_items;
    std::vector<int> unreachable;  // list indices walled off from the rest
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.layout; }

const std::vector<LayoutCase>& layoutCases() {
    static const std::vector<LayoutCase> cases = {
        {0,
         {{false, 10, 10, 15, 10},
          {true, 30, 10, 25, 3},
          {true, 50, 15, 3, 8},
          {false, 50, 10, 15, 5},
          {false, kEither, 20, kEither, 6},
          {false, kEither, 20, kEither, 6},
          {true, 10, 16, 3, 5}},
         {4},
         {{0, 0, 4, 0}, {3, 1, 5, 1}, {5, 0, 3, 0}},
         false,
         {}},
        {1,
         {{false, 60, 5, 0, 4},
          {true, 60, 12, 3, 14},
          {false, 60, 20, 0, 4},
          {false, 40, 12, 6, 6},
          {true, 50, 12, 20, 3},
          {true, 30, 12, 20, 3},
          {false, 20, 5, 6, 4},
          {true, 20, 12, 3, 14},
          {false, 20, 20, 0, 4}},
         {0, 6},
         {{0, 0, 2, 0}, {2, 1, 5, 0}, {6, 0, 4, 0}, {8, 3, 7, 0}},
         true,
         {}},
        {2,
         {{false, 50, 5, 5, 5},
          {true, 30, 10, 22, 3},
          {false, 20, 10, 5, 4},
          {false, 40, 10, 5, 5},
          {true, 40, 16, 3, 10},
          {false, 37, 20, 16, 5},
          {true, 25, 20, 14, 2},
          {true, 50, 20, 14, 2},
          {false, 18, 20, 5, 5},
          {false, 56, 20, 5, 5}},
         {8, 9},
         {{0, 0, 4, 0}, {2, 1, 5, 1}, {5, 0, 4, 0}, {9, 1, 5, 0}},
         false,
         {0}},
        {3,
         {{false, 40, 15, 5, 6},
          {true, 40, 10, 3, 8},
          {true, 26, 7, 44, 2},
          {false, 4, 6, 5, 6},
          {true, 4, 12, 3, 14},
          {false, 4, 19, 5, 6},
          {false, 50, 7, 11, 3},
          {true, 50, 12, 3, 14},
          {false, 50, 19, 5, 6},
          {true, 9, 19, 5, 2},
          {false, 14, 19, 5, 6}},
         {5, 10},
         {{5, 3, 7, 0}, {6, 1, 5, 0}, {8, 1, 5, 0}},
         false,
         {}},
    };
    return cases;
}

std::vector<df::Object*> itemsOfKind(const std::string& type) {
    std::vector<df::Object*> found;
    for (df::Object* object : worldObjects()) {
        if (object->getType() == type) {
            found.push_back(object);
        }
    }
    return found;
}

/// The number of coins and food lying in the area.
int itemsIn(const Room* area) {
    int count = 0;
    for (const char* type : {"Coin", "Food"}) {
        for (df::Object* item : itemsOfKind(type)) {
            count += df::boxContainsPoint(df::getWorldBox(area), item->getPosition()) ? 1 : 0;
        }
    }
    return count;
}

class LayoutTest : public GameTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    /// Checks the plan's areas in list order and returns the index of the exit room.
    int checkAreas() {
        const LayoutCase& c = GetParam();
        const std::vector<Room*>& rooms = LevelManager::getInstance().getRooms();
        EXPECT_EQ(rooms.size(), c.areas.size());
        int exit_index = -1;
        for (size_t i = 0; i < rooms.size() && i < c.areas.size(); ++i) {
            const AreaRow& row = c.areas[i];
            const Room* area = rooms[i];
            if (row.is_tunnel) {
                EXPECT_EQ(area->getType(), "Tunnel") << i;
                EXPECT_EQ(area->getAltitude(), 1);
            } else {
                EXPECT_TRUE(area->getType() == "Room" || area->getType() == "Exit Room") << i;
                EXPECT_EQ(area->getAltitude(), 2);
            }
            if (area->getType() == "Exit Room") {
                EXPECT_EQ(exit_index, -1) << "a second exit room";
                exit_index = static_cast<int>(i);
            }
            EXPECT_FALSE(area->isDiscovered());
            EXPECT_EQ(area->getPosition().getY(), row.y) << i;
            if (row.x == kEither) {
                const float x = area->getPosition().getX();
                const float width = area->getBox().getHorizontal();
                EXPECT_TRUE((x == 10 && width == 5) || (x == 50 && width == 10)) << i;
                if (c.areas[i - 1].x == kEither) {
                    EXPECT_NE(rooms[i - 1]->getPosition().getX(), x) << "the pair holds both rooms";
                }
            } else {
                EXPECT_EQ(area->getPosition().getX(), row.x) << i;
            }
            if (row.width == kEither) {
            } else if (row.width != 0) {
                EXPECT_EQ(area->getBox().getHorizontal(), row.width) << i;
            } else {
                EXPECT_GE(area->getBox().getHorizontal(), 4) << i;
                EXPECT_LE(area->getBox().getHorizontal(), 6) << i;
            }
            EXPECT_EQ(area->getBox().getVertical(), row.height) << i;
            const df::Box box = df::getWorldBox(area);
            EXPECT_GE(box.getCorner().getX(), 1.5f) << i;
            EXPECT_GE(box.getCorner().getY(), 2.5f) << i;
            EXPECT_LE(box.getCorner().getX() + box.getHorizontal(), 63.0f) << i;
            EXPECT_LE(box.getCorner().getY() + box.getVertical(), 23.0f) << i;
        }
        return exit_index;
    }

    /// Every room holds as many coins and food as its rule allows (none for an unseeded room).
    void checkSeeding(int exit_index, bool bound_is_one, unsigned int seed) {
        const LayoutCase& c = GetParam();
        const std::vector<Room*>& rooms = LevelManager::getInstance().getRooms();
        for (size_t i = 0; i < rooms.size(); ++i) {
            int max = 0;
            int min = 0;
            for (const SeedRange& range : c.seeded) {
                if (range.index == static_cast<int>(i)) {
                    max = bound_is_one ? range.max_at_bound_1 : range.max_at_bound_5;
                    min = range.min;
                }
            }
            if (static_cast<int>(i) == exit_index && !c.exit_room_may_hold_items) {
                max = 0;
                min = 0;
            }
            const int count = rooms[i]->getType() == "Tunnel" ? 0 : itemsIn(rooms[i]);
            EXPECT_GE(count, min) << "seed " << seed << " area " << i;
            EXPECT_LE(count, max) << "seed " << seed << " area " << i;
        }
    }
};

TEST_P(LayoutTest, AreasInListOrderWithOneExitAndSeedingWithinTheRules) {
    const LayoutCase& c = GetParam();
    std::set<int> exit_rooms_seen;
    unsigned int seed = 0;
    for (int run = 0; run < 24; ++run) {
        seed = seedForLayout(c.layout, 0, seed + 1, 2);  // difficulty 0 or 1: item bound 5
        generate(0, seed);
        const int exit_index = checkAreas();
        ASSERT_NE(exit_index, -1) << "seed " << seed;
        exit_rooms_seen.insert(exit_index);
        const std::vector<Room*>& rooms = LevelManager::getInstance().getRooms();
        const std::vector<df::Object*> exits = itemsOfKind("Exit");
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_TRUE(
            df::boxContainsPoint(df::getWorldBox(rooms[static_cast<size_t>(exit_index)]), exits[0]->getPosition()));
        checkSeeding(exit_index, false, seed);
        LevelManager::getInstance().clearLevel();
        harness.runFrames(1);
    }
    EXPECT_EQ(exit_rooms_seen, std::set<int>(c.exit_candidates.begin(), c.exit_candidates.end()));
}

TEST_P(LayoutTest, HighDifficultySeedsOnlyWhatABoundOfOneAllows) {
    const LayoutCase& c = GetParam();
    unsigned int seed = 0;
    for (int run = 0; run < 12; ++run) {
        seed = seedForLayout(c.layout, 8, seed + 1);
        generate(8, seed);
        ASSERT_GE(LevelManager::getInstance().getDifficulty(), 8);
        const int exit_index = checkAreas();
        checkSeeding(exit_index, true, seed);
        LevelManager::getInstance().clearLevel();
        harness.runFrames(1);
    }
}

/// The one-cell box of a player standing at `place`.
df::Box cellBoxAt(df::Vector place) { return df::Box(place - df::Vector(0.5f, 0.5f), 0.99f, 0.99f); }

/// The areas (list indices) a player standing at `start` can walk into, one cell at a time.
std::set<int> reachableAreas(df::Vector start) {
    const std::vector<Room*>& rooms = LevelManager::getInstance().getRooms();
    const WalkGrid grid(df::Vector(0, 0), df::WorldManager::getInstance().getBoundary(), [](df::Vector place) {
        return LevelManager::getInstance().roomAt(cellBoxAt(place)) != nullptr;
    });
    const df::Vector start_cell(static_cast<float>(static_cast<int>(start.getX())),
                                static_cast<float>(static_cast<int>(start.getY())));
    std::set<int> areas;
    for (const df::Vector cell : grid.reachableFrom(start_cell)) {
        for (size_t i = 0; i < rooms.size(); ++i) {
            if (df::boxContainsBox(df::getWorldBox(rooms[i]), cellBoxAt(cell))) {
                areas.insert(static_cast<int>(i));
            }
        }
    }
    return areas;
}

TEST_P(LayoutTest, DrawnWallsStayInsideTheView) {
    for (unsigned int from : {1u, 300u}) {
        generate(0, seedForLayout(GetParam().layout, 0, from));
        for (Room* area : LevelManager::getInstance().getRooms()) {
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
        LevelManager::getInstance().clearLevel();
        harness.runFrames(1);
    }
}

TEST_P(LayoutTest, EveryAreaCanBeWalkedToFromEveryRoom) {
    const LayoutCase& c = GetParam();
    for (unsigned int from : {1u, 200u}) {
        generate(0, seedForLayout(c.layout, 0, from));
        const std::vector<Room*>& rooms = LevelManager::getInstance().getRooms();
        std::set<int> connected;
        for (size_t i = 0; i < rooms.size(); ++i) {
            const bool walled_off =
                std::find(c.unreachable.begin(), c.unreachable.end(), static_cast<int>(i)) != c.unreachable.end();
            if (!walled_off) connected.insert(static_cast<int>(i));
        }
        for (size_t i = 0; i < rooms.size(); ++i) {
            if (rooms[i]->getType() == "Tunnel") continue;
            const std::set<int> reached = reachableAreas(rooms[i]->getPosition());
            if (connected.count(static_cast<int>(i)) != 0) {
                EXPECT_EQ(reached, connected) << "from area " << i;
            } else {
                EXPECT_EQ(reached, std::set<int>{static_cast<int>(i)}) << "area " << i;
            }
        }
        LevelManager::getInstance().clearLevel();
        harness.runFrames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest, ::testing::ValuesIn(layoutCases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return "Layout" + std::to_string(info.param.layout);
                         });

TEST_F(GameTest, LayoutOneDrawsEachOfItsThreeWidthsApart) {
    std::set<std::vector<float>> width_triples;
    unsigned int seed = 0;
    for (int run = 0; run < 30; ++run) {
        seed = seedForLayout(1, 0, seed + 1);
        generate(0, seed);
        const std::vector<Room*>& rooms = LevelManager::getInstance().getRooms();
        width_triples.insert({rooms[0]->getBox().getHorizontal(), rooms[2]->getBox().getHorizontal(),
                              rooms[8]->getBox().getHorizontal()});
        LevelManager::getInstance().clearLevel();
        harness.runFrames(1);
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

void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }

class TimeBonusTest : public GameTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(TimeBonusTest, RaisesDifficultyAndLevelAndGrantsTheBonus) {
    LevelManager& levels = LevelManager::getInstance();
    auto* listener = new df::ViewObject();
    listener->setViewString("Time");
    int lowest_bonus = 15;
    for (unsigned int seed = 1; seed <= 40; ++seed) {
        levels.setTime(100);
        const int level_before = levels.getLevel();
        const int survived_before = levels.getTimeSurvived();
        std::srand(seed);
        const int raise = std::rand() % 3;
        const int bonus = 15 - std::rand() % (GetParam().start_difficulty + raise + 1);
        generate(GetParam().start_difficulty, seed);
        EXPECT_EQ(levels.getDifficulty(), GetParam().start_difficulty + raise);
        EXPECT_EQ(levels.getLevel(), level_before + 1);
        EXPECT_EQ(levels.getTime(), 100 + bonus);
        EXPECT_EQ(listener->getValue(), 100 + bonus);
        EXPECT_EQ(levels.getTimeSurvived(), survived_before);
        EXPECT_GE(bonus, 15 - levels.getDifficulty());
        lowest_bonus = std::min(lowest_bonus, bonus);
        if (GetParam().start_difficulty + raise == 0) {
            EXPECT_EQ(bonus, 15);
        }
        levels.clearLevel();
        harness.runFrames(1);
    }
    if (GetParam().start_difficulty >= 20) {
        EXPECT_LT(lowest_bonus, 0) << "a high difficulty can take time away";
    }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, TimeBonusTest,
                         ::testing::Values(BonusCase{"FirstLevel", 0}, BonusCase{"Middling", 7},
                                           BonusCase{"Twenty", 20}),
                         [](const ::testing::TestParamInfo<BonusCase>& info) { return info.param.name; });

}  // namespace
