// Rooms and tunnels: construction, walls as drawn in the recorded frame, item and exit seeding.
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Backend.h"
#include "df/Box.h"
#include "df/Color.h"
#include "df/EventStep.h"
#include "df/EventView.h"
#include "df/WorldManager.h"
#include "dungeon/Room.h"
#include "player/Coin.h"
#include "player/Exit.h"
#include "player/Food.h"
#include "support/GameTest.h"
#include "support/NamedCases.h"

namespace {

struct ConstructionCase {
    const char* name;
    df::Vector position;
    float width;
    float height;
    bool is_tunnel;
    df::Vector expected_position;
    // The corner is relative to the centre and comes from the sizes as given, while position and
    // extents lose their fractions: 6.5 x 4.9 at (10.75, 5.5) gives the position (10, 5) and a 6 x
    // 4 box, but the corner (-3.25, -2.45).
    df::Vector expected_corner;
    float expected_horizontal;
    float expected_vertical;
    const char* expected_type;
    // Drawing layer: tunnels on 1 and rooms on 2, so that rooms are drawn over tunnels.
    int expected_altitude;
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(ConstructionCase)

class RoomConstructionTest : public GameTest, public ::testing::WithParamInterface<ConstructionCase> {};

TEST_P(RoomConstructionTest, BoxPositionTypeAndLayer) {
    const ConstructionCase& c = GetParam();
    const Room* room = new Room(c.position, c.width, c.height, c.is_tunnel);
    EXPECT_EQ(room->getPosition(), c.expected_position);
    EXPECT_EQ(room->getBox().getCorner(), c.expected_corner);
    EXPECT_EQ(room->getBox().getHorizontal(), c.expected_horizontal);
    EXPECT_EQ(room->getBox().getVertical(), c.expected_vertical);
    EXPECT_EQ(room->getType(), c.expected_type);
    EXPECT_EQ(room->getAltitude(), c.expected_altitude);
    // A spectral object takes no part in collisions, so the player and the items can share the
    // area's space.
    EXPECT_EQ(room->getSolidness(), df::SPECTRAL);
    EXPECT_FALSE(room->isDiscovered());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoomConstructionTest,
    ::testing::Values(
        ConstructionCase{"OddRoom", {10, 10}, 15, 10, false, {10, 10}, {-7.5f, -5}, 15, 10, "Room", 2},
        ConstructionCase{"Tunnel", {30, 10}, 25, 3, true, {30, 10}, {-12.5f, -1.5f}, 25, 3, "Tunnel", 1},
        ConstructionCase{
            "FractionsTruncated", {10.75f, 5.5f}, 6.5f, 4.9f, false, {10, 5}, {-3.25f, -2.45f}, 6, 4, "Room", 2}),
    caseName<ConstructionCase>);

TEST_F(GameTest, AreasIgnoreEveryEvent) {
    Room room(df::Vector(10, 10), 5, 5, false);
    const df::EventStep step(30);
    const df::EventView view("Time", 3, false);
    EXPECT_EQ(room.eventHandler(&step), 0);
    EXPECT_EQ(room.eventHandler(&view), 0);
    // With no interests registered, the area does not ask for step or view events in the first
    // place.
    EXPECT_TRUE(room.getInterests().empty());
}

/// The walls a room draws, in drawing order: top and bottom underscore pairs from left to right,
/// then left and right bar pairs from top to bottom.
struct WallCase {
    const char* name;
    df::Vector position;
    float width;
    float height;
    bool is_tunnel;
    // For the 15 x 10 room at (10, 10) the left edge is 10 - 7.5 = 2.5. There are width + 2
    // underscores, here 17, running from x 2.5 to 18.5.
    float first_x;    // first underscore
    int underscores;  // per wall
    // A quarter cell above the edge: the top edge at y 5 is drawn at 4.75 and the bottom edge at
    // 15 is drawn at 14.75.
    float top_y;
    float bottom_y;
    float left_x;
    // Not a mirror image of the left wall: the left bars stand a quarter cell outside the edge, at
    // 2.25, and the right bars at the x of the last underscore, 18.5.
    float right_x;
    float first_bar_y;
    // One fewer than the height, starting one cell below the top edge: a height of 10 gives 9
    // bars, at y 6 to 14.
    int bars;  // per side
    df::Color color;
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(WallCase)

std::vector<df::DrawnCell> expectedWalls(const WallCase& c) {
    std::vector<df::DrawnCell> cells;
    for (int i = 0; i < c.underscores; ++i) {
        const float x = c.first_x + static_cast<float>(i);
        // Top and bottom are pushed in pairs because the test compares the whole frame as a list,
        // so the order of the cells counts as much as their places.
        cells.push_back({df::Vector(x, c.top_y), '_', c.color});
        cells.push_back({df::Vector(x, c.bottom_y), '_', c.color});
    }
    for (int j = 0; j < c.bars; ++j) {
        const float y = c.first_bar_y + static_cast<float>(j);
        cells.push_back({df::Vector(c.left_x, y), '|', c.color});
        cells.push_back({df::Vector(c.right_x, y), '|', c.color});
    }
    return cells;
}

class RoomDrawingTest : public GameTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(RoomDrawingTest, WallsAQuarterCellOffTheGridOnceDiscovered) {
    const WallCase& c = GetParam();
    auto* room = new Room(c.position, c.width, c.height, c.is_tunnel);
    harness.runFrames(1);
    EXPECT_TRUE(harness.frame().empty()) << "undiscovered: nothing drawn";
    // The undiscovered room's own draw reports -1, which goes with the empty frame above.
    EXPECT_EQ(room->draw(), -1);

    room->setDiscovered(true);
    harness.runFrames(1);
    // The room is the only thing drawn, so the frame must equal its walls exactly, with no extra
    // cell.
    EXPECT_EQ(harness.frame(), expectedWalls(c));
    harness.runFrames(1);
    EXPECT_EQ(harness.frame(), expectedWalls(c)) << "and again every frame";
}

INSTANTIATE_TEST_SUITE_P(
    Examples, RoomDrawingTest,
    ::testing::Values(
        WallCase{"Room15x10", {10, 10}, 15, 10, false, 2.5f, 17, 4.75f, 14.75f, 2.25f, 18.5f, 6, 9, df::WHITE},
        WallCase{"Tunnel25x3", {30, 10}, 25, 3, true, 17.5f, 27, 8.25f, 11.25f, 17.25f, 43.5f, 9.5f, 2, df::BLUE},
        WallCase{"Tunnel14x2", {50, 20}, 14, 2, true, 43, 16, 18.75f, 20.75f, 42.75f, 58, 20, 1, df::BLUE}),
    caseName<WallCase>);

TEST_F(GameTest, ExitRoomStaysWhite) {
    auto* room = new Room(df::Vector(50, 20), 10, 6, false);
    room->placeExit();
    room->setDiscovered(true);
    harness.runFrames(1);
    EXPECT_EQ(room->getType(), "Exit Room");
    // A width of 10 gives 12 underscores per wall, and there are two such walls.
    EXPECT_EQ(harness.cellsWith('_').size(), 24u);
    // The frame holds the exit as well as the walls, so this loop checks the colour of both.
    for (const df::DrawnCell& cell : harness.frame()) {
        EXPECT_EQ(cell.color, df::WHITE) << cell.character;
    }
}

TEST_F(GameTest, TunnelIsDrawnBeforeTheRoomsSoARoomWallHidesIt) {
    auto* room = new Room(df::Vector(10, 10), 15, 10, false);
    // Made after the room and still expected first in the frame, which shows that the layer
    // decides the drawing order and not the order of creation.
    auto* tunnel = new Room(df::Vector(30, 10), 25, 3, true);
    room->setDiscovered(true);
    tunnel->setDiscovered(true);
    harness.runFrames(1);
    const std::vector<df::DrawnCell>& frame = harness.frame();
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame.front().color, df::BLUE);
    EXPECT_EQ(frame.back().color, df::WHITE);
}

// Picks coins, food and exits out of the whole world, whichever room they belong to. A test that
// seeds several rooms in turn must therefore delete the items of one round before the next.
std::vector<df::Object*> items() {
    std::vector<df::Object*> found;
    for (df::Object* object : worldObjects()) {
        const std::string type = object->getType();
        if (type == COIN_TYPE || type == FOOD_TYPE || type == EXIT_TYPE) {
            found.push_back(object);
        }
    }
    return found;
}

struct CountCase {
    int count;
    float width;
    float height;
    // At most width times height: 21 items asked of a 5 x 4 room give 20.
    size_t expected_items;
};

// GoogleTest finds this function through the type of its argument, so it has to stay in the
// namespace of CountCase.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.count << " in " << c.width << "x" << c.height; }

class PlaceItemsCountTest : public GameTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(PlaceItemsCountTest, NothingForZeroOrLessAndNoMoreThanTheCells) {
    auto* room = new Room(df::Vector(20, 10), GetParam().width, GetParam().height, false);
    room->placeItems(GetParam().count);
    EXPECT_EQ(items().size(), GetParam().expected_items);
}

INSTANTIATE_TEST_SUITE_P(Counts, PlaceItemsCountTest,
                         ::testing::Values(CountCase{0, 5, 4, 0}, CountCase{-1, 5, 4, 0}, CountCase{-2, 5, 4, 0},
                                           CountCase{3, 5, 4, 3}, CountCase{20, 5, 4, 20}, CountCase{21, 5, 4, 20},
                                           CountCase{1000, 5, 4, 20}, CountCase{1000, 3, 3, 9}));

TEST_F(GameTest, PlacedItemsLieOnWholeOffsetsInTheOffCentreBand) {
    // A room 15 x 10: x offsets -5 to 2, y offsets -3 to 0, with 0 twice as likely as -3.
    auto* room = new Room(df::Vector(20, 12), 15, 10, false);
    // A fixed seed makes the run repeatable, as the items are placed by random draws.
    std::srand(11);
    // 150 is the full 15 x 10 cells, so the request is not cut short. The band has only 8 x 4 = 32
    // places, so items do share cells.
    room->placeItems(150);
    std::set<int> x_offsets;
    std::set<int> coin_values;
    int y_zero = 0;
    int y_minus_three = 0;
    int food = 0;
    for (df::Object* item : items()) {
        const float dx = item->getPosition().getX() - 20;
        const float dy = item->getPosition().getY() - 12;
        ASSERT_EQ(dx, std::trunc(dx));
        ASSERT_EQ(dy, std::trunc(dy));
        EXPECT_GE(dx, -5);
        EXPECT_LE(dx, 2);
        EXPECT_GE(dy, -3);
        EXPECT_LE(dy, 0);
        x_offsets.insert(static_cast<int>(dx));
        y_zero += dy == 0 ? 1 : 0;
        y_minus_three += dy == -3 ? 1 : 0;
        if (auto* coin = dynamic_cast<Coin*>(item)) {
            coin_values.insert(coin->getValue());
        } else {
            auto* eaten = dynamic_cast<Food*>(item);
            // Whatever is not a coin has to be food; the assertion stops the test before a null
            // pointer is used.
            ASSERT_NE(eaten, nullptr);
            EXPECT_EQ(eaten->getValue(), 1);
            ++food;
        }
    }
    // The sets must match in full: every offset and every coin value has to turn up, and no other.
    EXPECT_EQ(x_offsets, (std::set<int>{-5, -4, -3, -2, -1, 0, 1, 2}));
    EXPECT_EQ(coin_values, (std::set<int>{1, 2, 3, 4}));
    EXPECT_GT(y_zero, y_minus_three);
    // The bounds are wide, so the share of food is checked without tying the test to one exact
    // sequence of draws.
    EXPECT_GT(food, 10);
    EXPECT_LT(food, 60);
}

TEST_F(GameTest, EveryPlacedItemLiesWhollyInsideItsRoom) {
    // The sizes the layouts seed, the smallest a room may be seeded at among them: a player can
    // step onto every item, and it is drawn with its room.
    const df::Vector sizes[] = {{3, 3}, {4, 4}, {5, 4}, {5, 6}, {6, 4}, {11, 3}, {15, 5}, {15, 10}, {16, 5}};
    for (const df::Vector& size : sizes) {
        SCOPED_TRACE(std::to_string(size.getX()) + " x " + std::to_string(size.getY()));
        auto* room = new Room(df::Vector(30, 12), size.getX(), size.getY(), false);
        std::srand(static_cast<unsigned int>(size.getX() * 100 + size.getY()));
        room->placeItems(40);
        ASSERT_FALSE(items().empty());
        for (df::Object* item : items()) {
            // The item's whole box is tested, not just its centre, which is stricter than the
            // check made for exits.
            EXPECT_TRUE(df::boxContainsBox(df::getWorldBox(room), df::getWorldBox(item)))
                << item->getPosition().getX() << "," << item->getPosition().getY();
            df::WorldManager::getInstance().markForDelete(item);
        }
        df::WorldManager::getInstance().markForDelete(room);
        // The frame carries out the deletions. Without it, items would still return this room's
        // items in the next round and they would be measured against a room of another size.
        harness.runFrames(1);
    }
}

struct ExitCase {
    float width;
    float height;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class PlaceExitTest : public GameTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(PlaceExitTest, OneExitInsideTheRoomAThirdOffTheGridAndTheRoomRetyped) {
    const float h = GetParam().width;
    const float v = GetParam().height;
    std::set<float> x_offsets;
    // One placement is a single random draw, so thirty seeds are tried to cover more of the
    // possible places.
    for (unsigned int seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto* room = new Room(df::Vector(30, 12), h, v, false);
        std::srand(seed);
        room->placeExit();
        EXPECT_EQ(room->getType(), EXIT_ROOM_TYPE);
        const std::vector<df::Object*> placed = items();
        ASSERT_EQ(placed.size(), 1u);
        ASSERT_NE(dynamic_cast<Exit*>(placed[0]), nullptr);
        // The position lies in the room, though near an edge the exit's box may stick out of it.
        const df::Vector at = placed[0]->getPosition();
        EXPECT_TRUE(df::boxContainsPoint(df::getWorldBox(room), at));
        // A third of the extent back from the centre, then a whole number of cells short of the
        // far edge.
        for (const auto& [offset, extent] : {std::pair{at.getX() - 30, h}, std::pair{at.getY() - 12, v}}) {
            // Undoes the step back from the centre. For a width of 10 the offsets run from -3.33
            // up in whole cells, so -3.33 gives 0 and 4.67 gives 8, the highest allowed value of
            // extent - 2.
            const float cells = offset + extent / 3;
            // A third is seldom exact in floating point, so the result is compared with the
            // nearest whole number within a small tolerance.
            EXPECT_NEAR(cells, std::round(cells), 1e-4);
            EXPECT_GE(std::round(cells), 0);
            EXPECT_LE(std::round(cells), extent - 2);
            // An extent divisible by three lands on the grid, as a height of 6 steps back exactly
            // 2 cells, so the off-grid check applies only to the others.
            if (std::fmod(extent, 3.0f) != 0) {
                EXPECT_NE(offset, std::trunc(offset)) << "off the grid";
            }
        }
        x_offsets.insert(at.getX() - 30);
        // Both must go before the next seed, or the count of placed items would no longer be 1.
        df::WorldManager::getInstance().markForDelete(placed[0]);
        df::WorldManager::getInstance().markForDelete(room);
        harness.runFrames(1);
    }
    // More than one x across the seeds shows that the place varies and is not fixed by the size of
    // the room.
    EXPECT_GT(x_offsets.size(), 1u) << "the exit's place is drawn";
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlaceExitTest, ::testing::Values(ExitCase{10, 6}, ExitCase{5, 5}, ExitCase{4, 4}));

}  // namespace
