/*
 * Checks that the world can be written out as text and reduced to a 64-bit hash of that text, so
 * that equal worlds give equal checksums and a changed one a different checksum. The fixture
 * starts the harness and then builds a small world of two objects, which join it as they are
 * constructed. The tests alter those objects and compare the rendering or the checksum before and
 * after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "df/Harness.h"
#include "df/Object.h"
#include "df/ViewObject.h"
#include "df/WorldChecksum.h"
#include "df/WorldManager.h"

namespace {

class WorldChecksumTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(harness.start(), 0);
        build();
    }
    // A wall and a counter.
    void build() {
        // Nothing here deletes the objects: the world owns them and destroys them in update() or
        // shutDown().
        wall = new df::Object;
        wall->setType("Wall");
        wall->setPosition(df::Vector(1.5f, 2.0f));
        counter = new df::ViewObject;
        counter->setViewString("Coins");
        counter->setPosition(df::Vector(13.0f, 1.0f));
        counter->setValue(3);
    }
    df::Harness harness;
    df::Object* wall = nullptr;
    df::ViewObject* counter = nullptr;
};

TEST_F(WorldChecksumTest, RendersEachObjectInWorldOrderWithViewObjectsCounters) {
    // Positions are written with three decimals, one object to a line; a view object adds its
    // label in quotes and its value.
    EXPECT_EQ(df::WorldChecksum::render(df::WorldManager::getInstance().getAllObjects()),
              "Wall 1.500 2.000\n"
              "ViewObject 13.000 1.000 'Coins' 3\n");
}

TEST_F(WorldChecksumTest, MinusZeroIsTheSamePlaceAsZero) {
    // The two zeros compare equal, but formatting a negative zero normally prints a minus sign,
    // which would give the same place two checksums.
    wall->setPosition(df::Vector(-0.0f, 0.0f));
    const std::uint64_t minus_zero = df::WorldChecksum::ofWorld();
    wall->setPosition(df::Vector(0.0f, 0.0f));
    EXPECT_EQ(df::WorldChecksum::ofWorld(), minus_zero);
}

TEST_F(WorldChecksumTest, TheChecksumIsTheHashOfTheRendering) {
    EXPECT_EQ(df::WorldChecksum::ofWorld(),
              df::WorldChecksum::fnv1a(df::WorldChecksum::render(df::WorldManager::getInstance().getAllObjects())));
}

TEST_F(WorldChecksumTest, EveryChangeThatMattersChangesTheChecksum) {
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The actions capture this, not the pointers, so they reach the wall and counter that build()
    // makes anew for each change.
    const Change changes[] = {
        {"a move of a hundredth of a cell", [this] { wall->setPosition(df::Vector(1.51f, 2.0f)); }},
        {"a move down", [this] { wall->setPosition(df::Vector(1.5f, 3.0f)); }},
        {"another type", [this] { wall->setType("Door"); }},
        {"a counter's value", [this] { counter->setValue(4); }},
        {"a counter's label", [this] { counter->setViewString("Lives"); }},
        {"a new object", [] { new df::Object; }},
        {"an object gone",
         [this] {
             // Marking only queues the object; it leaves the world in update(), so both calls are
             // needed before the checksum is taken again.
             df::WorldManager::getInstance().markForDelete(wall);
             df::WorldManager::getInstance().update();
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Each change starts from the same world.
        df::WorldManager::getInstance().shutDown();
        // The shutdown has destroyed the last round's objects, so wall and counter dangle until
        // build() sets them again.
        ASSERT_EQ(df::WorldManager::getInstance().startUp(), 0);
        build();
        const std::uint64_t before = df::WorldChecksum::ofWorld();
        change.apply();
        EXPECT_NE(df::WorldChecksum::ofWorld(), before);
    }
}

TEST(WorldChecksumHashTest, IsSixtyFourBitFnv1a) {
    // The published test values of the 64-bit FNV-1a hash.
    EXPECT_EQ(df::WorldChecksum::fnv1a(""), 0xcbf29ce484222325ULL);
    // One byte is enough to tell FNV-1a, which XORs before it multiplies, from FNV-1, which does
    // the reverse.
    EXPECT_EQ(df::WorldChecksum::fnv1a("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(df::WorldChecksum::fnv1a("foobar"), 0x85944171f73967e8ULL);
}

}  // namespace
