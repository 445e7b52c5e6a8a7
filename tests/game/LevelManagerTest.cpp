// The level manager's run counters, player registry and area lookups.
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Box.h"
#include "df/LogManager.h"
#include "df/ViewObject.h"
#include "dungeon/Room.h"
#include "player/Player.h"
#include "support/GameTest.h"
#include "support/NamedCases.h"

namespace {

using LevelManagerTest = GameTest;

/// A view object listening for "Time", standing in for the HUD's time counter.
df::ViewObject* timeListener() {
    auto* listener = new df::ViewObject();
    listener->setViewString(TIME_TAG);
    // No case expects this value, so a listener that ends up with the expected time must have
    // received an event.
    listener->setValue(-12345);
    return listener;
}

// Each pass first leaves the counters dirty: difficulty 30, time -7 and two ticks survived.
// newGame has to overwrite all three. The level is built from random draws, so eight seeds are
// tried and the difficulty is held to a range, 0 to 2, while time, level and time survived must be
// exact.
TEST_F(LevelManagerTest, NewGameStartsAtTimeFifteenLevelOneWhateverTheLastRunLeft) {
    LevelManager& levels = LevelManager::getInstance();
    for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        levels.setDifficulty(30);
        levels.setTime(-7);
        levels.addTime(0, true);
        levels.addTime(0, true);
        levels.clearLevel();
        // Seeded just before newGame, so that nothing done earlier in the pass can shift its
        // draws.
        std::srand(static_cast<unsigned int>(seed));
        levels.newGame();
        EXPECT_EQ(levels.getTime(), 15) << "seed " << seed;
        EXPECT_EQ(levels.getLevel(), 1);
        EXPECT_EQ(levels.getTimeSurvived(), 0);
        EXPECT_GE(levels.getDifficulty(), 0);
        EXPECT_LE(levels.getDifficulty(), 2);
        EXPECT_FALSE(levels.getRooms().empty());
    }
}

// One call to setTime or addTime, made with the time at start_time. With use_set true, tick is
// ignored.
struct TimeCase {
    const char* name;
    int start_time;
    bool use_set;  // setTime(value) instead of addTime(value, tick)
    int value;
    bool tick;
    int expected_time;
    // Measured against the count taken just before the call, not from zero.
    int expected_survived_gain;
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(TimeCase)

class TimeCounterTest : public GameTest, public ::testing::WithParamInterface<TimeCase> {};

// The set-up order matters. The extra tick raises the survived count first, so a setTime that
// wrongly reset it would show. The listener is created only after the set-up calls; made earlier,
// it would already hold 9 from setTime(9), and the cases that add zero would pass without any
// event from the call under test.
TEST_P(TimeCounterTest, ChangesTimeCountsTicksAndTellsTheTimeCounter) {
    const TimeCase& c = GetParam();
    LevelManager& levels = LevelManager::getInstance();
    levels.setTime(c.start_time);
    levels.addTime(0, true);
    const int survived_before = levels.getTimeSurvived();
    df::ViewObject* listener = timeListener();
    if (c.use_set) {
        levels.setTime(c.value);
    } else {
        levels.addTime(c.value, c.tick);
    }
    EXPECT_EQ(levels.getTime(), c.expected_time);
    EXPECT_EQ(levels.getTimeSurvived(), survived_before + c.expected_survived_gain);
    // For SpendOne the listener must show 8, that is 9 - 1, and not -1.
    EXPECT_EQ(listener->getValue(), c.expected_time) << "the new total, not the amount added";
}

// The tick flag alone decides whether time survived grows: adding 0 with a tick counts one, a
// bonus of 10 without a tick counts none. Time is not clamped at zero, so 2 - 5 gives -3.
INSTANTIATE_TEST_SUITE_P(Cases, TimeCounterTest,
                         ::testing::Values(TimeCase{"AddZeroWithTick", 9, false, 0, true, 9, 1},
                                           TimeCase{"AddZeroNoTick", 9, false, 0, false, 9, 0},
                                           TimeCase{"SpendOne", 9, false, -1, true, 8, 1},
                                           TimeCase{"BonusNoTick", 9, false, 10, false, 19, 0},
                                           TimeCase{"BelowZero", 2, false, -5, false, -3, 0},
                                           TimeCase{"SetLeavesSurvived", 9, true, 15, false, 15, 0},
                                           TimeCase{"SetNegative", 9, true, -4, false, -4, 0}),
                         caseName<TimeCase>);

// Three view objects exist when the time changes, and only the one whose view string is TIME_TAG
// may take the 42. The lower-case "time" shows that the match is case-sensitive: that object keeps
// the 0 it started with.
TEST_F(LevelManagerTest, TimeEventAddressesOnlyTheTimeCounter) {
    auto* lives = new df::ViewObject();
    lives->setViewString(LIVES_TAG);
    lives->setValue(3);
    auto* wrong_case = new df::ViewObject();
    wrong_case->setViewString("time");
    df::ViewObject* listener = timeListener();
    LevelManager::getInstance().setTime(42);
    EXPECT_EQ(listener->getValue(), 42);
    EXPECT_EQ(lives->getValue(), 3);
    EXPECT_EQ(wrong_case->getValue(), 0);
}

TEST_F(LevelManagerTest, GetPlayerWithNoneRegisteredIsFatal) {
    // EXPECT_EXIT runs its statement in a child process, and the parent then looks for the message
    // in the log file. Flushing each message gets it into the file before the child exits.
    df::LogManager::getInstance().setFlush(true);
    EXPECT_EXIT(LevelManager::getInstance().getPlayer(), ::testing::ExitedWithCode(1), "");
    EXPECT_NE(
        sandbox.readRunFile("test.log").find("Oh no! Tried to access player but none found. Not allowed; quitting.\n"),
        std::string::npos);
}

TEST_F(LevelManagerTest, SecondPlayerIsFatal) {
    df::LogManager::getInstance().setFlush(true);
    LevelManager& levels = LevelManager::getInstance();
    levels.addRoom(new Room(df::Vector(10, 10), 5, 5, false));
    auto* first = new Player();
    // No call here registers the player, so the constructor has to do it. That is also why merely
    // constructing another Player below is enough to end the process.
    ASSERT_EQ(levels.getPlayer(), first);
    // The second Player is built only in the child process, which exits; the parent goes on with
    // the first one registered.
    EXPECT_EXIT(new Player(), ::testing::ExitedWithCode(1), "");
    EXPECT_NE(sandbox.readRunFile("test.log").find("Oh no! Tried to add second player. Not allowed; quitting.\n"),
              std::string::npos);
    EXPECT_EQ(levels.getPlayer(), first);
}

/// Builds the level list from a pattern: R a room, T a tunnel, E the exit room, all in one place.
std::vector<Room*> areasFrom(const std::string& kinds) {
    LevelManager& levels = LevelManager::getInstance();
    std::vector<Room*> areas;
    for (char kind : kinds) {
        // Same centre and size for every area, so any box inside one is inside all of them, and
        // only kind, discovery and list order can decide a lookup.
        auto* area = new Room(df::Vector(20, 10), 9, 5, kind == 'T');
        // An exit room is built like an ordinary room and differs only in its type string.
        if (kind == 'E') {
            area->setType(EXIT_ROOM_TYPE);
        }
        levels.addRoom(area);
        // Position in the result equals position in the pattern and in the level's list, which
        // lets the cases name areas by index.
        areas.push_back(area);
    }
    return areas;
}

struct RandomRoomCase {
    const char* kinds;
    // Needs one entry for each letter of kinds, since the drawn start is used directly as the
    // index.
    std::vector<int> chosen_by_start;  // per start index: the index returned, -1 for none
};

// GoogleTest finds this by argument-dependent lookup and prints the pattern in place of the raw
// bytes of the struct.
void PrintTo(const RandomRoomCase& c, std::ostream* os) { *os << c.kinds; }

class RandomRoomTest : public GameTest, public ::testing::WithParamInterface<RandomRoomCase> {};

// Replays the generator to learn what the call should do. After seeding, the first draw modulo n
// gives the start and the second is kept; after seeding again and calling getRandomRoom, the next
// draw must equal the kept one, so the call used exactly one. In TRTTRE a start of 2 walks over T
// and T to the room at 4, and a start of 5 wraps past the end to the room at 1.
TEST_P(RandomRoomTest, OneDrawPicksTheStartThenTheFirstRoomCyclically) {
    const RandomRoomCase& c = GetParam();
    const std::vector<Room*> areas = areasFrom(c.kinds);
    const int n = static_cast<int>(areas.size());
    std::vector<bool> start_seen(static_cast<size_t>(n), false);
    for (unsigned int seed = 1; seed <= 60; ++seed) {
        std::srand(seed);
        const int start = std::rand() % n;
        const int after_one_draw = std::rand();
        std::srand(seed);
        Room* chosen = LevelManager::getInstance().getRandomRoom();
        EXPECT_EQ(std::rand(), after_one_draw) << "exactly one draw per call";
        const int expected = c.chosen_by_start[static_cast<size_t>(start)];
        EXPECT_EQ(chosen, expected < 0 ? nullptr : areas[static_cast<size_t>(expected)])
            << c.kinds << " from start " << start;
        start_seen[static_cast<size_t>(start)] = true;
    }
    // Guards the test itself: were some start never drawn in the 60 seeds, its entry in
    // chosen_by_start would go unchecked.
    for (int start = 0; start < n; ++start) {
        EXPECT_TRUE(start_seen[static_cast<size_t>(start)]) << "seeds cover start " << start;
    }
}

// Exit rooms are passed over just like tunnels, so TTE has nothing to offer from any start and
// gives none.
INSTANTIATE_TEST_SUITE_P(Lists, RandomRoomTest,
                         ::testing::Values(RandomRoomCase{"RTTE", {0, 0, 0, 0}},
                                           RandomRoomCase{"TRTTRE", {1, 1, 4, 4, 4, 1}},
                                           RandomRoomCase{"TTE", {-1, -1, -1}}, RandomRoomCase{"ETRT", {2, 2, 2, 2}},
                                           RandomRoomCase{"R", {0}}));

// With no areas there is no start to draw. The first number after the call is still the first one
// of seed 5, so the random sequence stays where it was.
TEST_F(LevelManagerTest, RandomRoomOfAnEmptyListIsNoneAndDrawsNothing) {
    std::srand(5);
    const int first = std::rand();
    std::srand(5);
    EXPECT_EQ(LevelManager::getInstance().getRandomRoom(), nullptr);
    EXPECT_EQ(std::rand(), first);
}

TEST_F(LevelManagerTest, RandomRoomNeedsTheTypeExactly) {
    const std::vector<Room*> areas = areasFrom("RR");
    // A trailing space in one type and a lower-case first letter in the other must each be enough
    // to rule the area out.
    areas[0]->setType("Room ");
    areas[1]->setType("room");
    EXPECT_EQ(LevelManager::getInstance().getRandomRoom(), nullptr);
}

/// A one-cell box as the player's at a whole cell.
df::Box cellBox(float x, float y) { return df::Box(df::Vector(x - 0.5f, y - 0.5f), 0.99f, 0.99f); }

struct LookupCase {
    const char* name;
    const char* kinds;       // as areasFrom; all hold the box
    // Must be as long as kinds, as it is read by area index.
    const char* discovered;  // '1' discovered, '0' not, per area
    int room_at;             // expected index of roomAt, -1 none
    int area_at;             // expected index of areaAt
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(LookupCase)

class LookupTest : public GameTest, public ::testing::WithParamInterface<LookupCase> {};

// The two lookups break ties differently. roomAt takes the first area that is not a tunnel,
// discovered or not, and falls back to the last tunnel. areaAt ignores the kind: it takes the
// first undiscovered area, or the last area when all are discovered. So RR with "10" gives 0 from
// roomAt and 1 from areaAt, while RR with "01" gives 0 from both.
TEST_P(LookupTest, TiesGoByListOrder) {
    const LookupCase& c = GetParam();
    const std::vector<Room*> areas = areasFrom(c.kinds);
    for (size_t i = 0; i < areas.size(); ++i) {
        areas[i]->setDiscovered(c.discovered[i] == '1');
    }
    const df::Box box = cellBox(20, 10);
    Room* room = LevelManager::getInstance().roomAt(box);
    Room* area = LevelManager::getInstance().areaAt(box);
    EXPECT_EQ(room, c.room_at < 0 ? nullptr : areas[static_cast<size_t>(c.room_at)]);
    EXPECT_EQ(area, c.area_at < 0 ? nullptr : areas[static_cast<size_t>(c.area_at)]);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, LookupTest,
    ::testing::Values(LookupCase{"TunnelThenRoom", "TR", "11", 1, 1}, LookupCase{"RoomThenTunnel", "RT", "11", 0, 1},
                      LookupCase{"OnlyTunnelsGiveTheLast", "TTT", "111", 2, 2},
                      LookupCase{"ExitRoomCountsAsRoom", "TET", "111", 1, 2},
                      LookupCase{"SecondUndiscovered", "RR", "10", 0, 1},
                      LookupCase{"BothDiscovered", "RR", "11", 0, 1}, LookupCase{"FirstUndiscovered", "RR", "01", 0, 0},
                      LookupCase{"UndiscoveredTunnelFirst", "TR", "01", 1, 0}, LookupCase{"NoAreas", "", "", -1, -1}),
    caseName<LookupCase>);

struct ContainmentCase {
    const char* name;
    df::Box box;
    bool held;
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(ContainmentCase)

class ContainmentTest : public GameTest, public ::testing::WithParamInterface<ContainmentCase> {};

// With a single area the tie rules play no part, so both lookups must agree. StickingOutBelow has
// its upper edge at 12.5, on the room's border and still allowed, but its lower edge at 13.49 is
// outside, which is enough to reject it.
TEST_P(ContainmentTest, BothCornersInsideEdgesIncluded) {
    // A room 9 x 5 at (20, 10): x 15.5 to 24.5, y 7.5 to 12.5.
    Room* room = areasFrom("R")[0];
    Room* expected = GetParam().held ? room : nullptr;
    EXPECT_EQ(LevelManager::getInstance().roomAt(GetParam().box), expected);
    EXPECT_EQ(LevelManager::getInstance().areaAt(GetParam().box), expected);
}

INSTANTIATE_TEST_SUITE_P(Boxes, ContainmentTest,
                         ::testing::Values(ContainmentCase{"Centre", cellBox(20, 10), true},
                                           ContainmentCase{"WholeAreaExactly", df::Box(df::Vector(15.5f, 7.5f), 9, 5),
                                                           true},
                                           ContainmentCase{"LeftmostCell", cellBox(16, 10), true},
                                           ContainmentCase{"RightmostCell", cellBox(24, 12), true},
                                           ContainmentCase{"StickingOutLeft", cellBox(15, 10), false},
                                           ContainmentCase{"StickingOutBelow", cellBox(20, 13), false},
                                           ContainmentCase{"FarAway", cellBox(60, 20), false}),
                         caseName<ContainmentCase>);

// The far room comes first and is no tunnel, so roomAt would prefer it if it chose by kind before
// testing whether the box is inside. The box around (20, 10) lies only in the tunnel.
TEST_F(LevelManagerTest, RoomAtSkipsAreasThatDoNotHoldTheBox) {
    LevelManager& levels = LevelManager::getInstance();
    auto* far_room = new Room(df::Vector(60, 20), 5, 5, false);
    auto* tunnel = new Room(df::Vector(20, 10), 9, 3, true);
    levels.addRoom(far_room);
    levels.addRoom(tunnel);
    EXPECT_EQ(levels.roomAt(cellBox(20, 10)), tunnel);
    EXPECT_EQ(levels.areaAt(cellBox(20, 10)), tunnel);
}

}  // namespace
