/*
 * Checks the box geometry of the engine: overlap, containment of boxes and points, and the move
 * from an object's own box to world coordinates. The first three run through tables of cases and
 * need no engine, while the world box test starts a harness before it makes an object.
 */
#include <gtest/gtest.h>

#include "df/Box.h"
#include "df/Harness.h"
#include "df/Object.h"

namespace {

struct OverlapCase {
    const char* name;
    df::Box a;
    df::Box b;
    bool overlap;
};

df::Box box(float x, float y, float h, float v) { return df::Box(df::Vector(x, y), h, v); }

// The answers follow from corner plus size on each axis: a box at 0 and 2 wide ends at 2, so one
// that starts at 2 meets it and one that starts at 2.01 does not. Boxes must meet in x and in y.
const OverlapCase OVERLAP_CASES[] = {
    {"same box", box(0, 0, 2, 2), box(0, 0, 2, 2), true},
    {"inside", box(0, 0, 10, 10), box(3, 3, 1, 1), true},
    {"around", box(3, 3, 1, 1), box(0, 0, 10, 10), true},
    {"partly across the right edge", box(0, 0, 2, 2), box(1, 1, 2, 2), true},
    {"touching right edge", box(0, 0, 2, 2), box(2, 0, 2, 2), true},
    {"touching left edge", box(2, 0, 2, 2), box(0, 0, 2, 2), true},
    {"touching bottom edge", box(0, 0, 2, 2), box(0, 2, 2, 2), true},
    {"touching corner only", box(0, 0, 2, 2), box(2, 2, 1, 1), true},
    {"just past the right edge", box(0, 0, 2, 2), box(2.01f, 0, 2, 2), false},
    {"just past the bottom edge", box(0, 0, 2, 2), box(0, 2.01f, 2, 2), false},
    {"overlap in x only", box(0, 0, 2, 2), box(1, 5, 2, 2), false},
    {"overlap in y only", box(0, 0, 2, 2), box(5, 1, 2, 2), false},
    {"cross shape", box(0, 2, 10, 1), box(4, 0, 1, 10), true},
    {"zero-size box on an edge", box(0, 0, 2, 2), box(2, 1, 0, 0), true},
    {"negative corners", box(-3, -3, 2, 2), box(-1.5f, -1.5f, 1, 1), true},
    // The default one-cell boxes of neighbours (extent 0.99) do not meet.
    {"neighbouring cells", box(-0.5f, -0.5f, 0.99f, 0.99f), box(0.5f, -0.5f, 0.99f, 0.99f), false},
};

TEST(BoxTest, OverlapIncludesEdges) {
    for (const OverlapCase& c : OVERLAP_CASES) {
        EXPECT_EQ(df::boxesOverlap(c.a, c.b), c.overlap) << c.name;
        // Overlap has no direction, so swapping the boxes must give the same answer.
        EXPECT_EQ(df::boxesOverlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

struct ContainCase {
    const char* name;
    df::Box outer;
    df::Box inner;
    bool contains;
};

// A far edge may coincide but not pass: 5 + 5 = 10 is still inside, 5 + 5.5 = 10.5 is not.
const ContainCase CONTAIN_CASES[] = {
    {"strictly inside", box(0, 0, 10, 10), box(2, 2, 3, 3), true},
    {"same box", box(0, 0, 10, 10), box(0, 0, 10, 10), true},
    {"sharing the far edges", box(0, 0, 10, 10), box(5, 5, 5, 5), true},
    {"past the right edge", box(0, 0, 10, 10), box(5, 5, 5.5f, 1), false},
    {"past the top edge", box(0, 0, 10, 10), box(1, -0.1f, 1, 1), false},
    {"bigger than outer", box(2, 2, 1, 1), box(0, 0, 10, 10), false},
    {"disjoint", box(0, 0, 1, 1), box(5, 5, 1, 1), false},
};

TEST(BoxTest, ContainmentIncludesEdges) {
    for (const ContainCase& c : CONTAIN_CASES) {
        EXPECT_EQ(df::boxContainsBox(c.outer, c.inner), c.contains) << c.name;
    }
}

TEST(BoxTest, PointContainmentIncludesEdges) {
    // The room runs from (10, 5) to (14, 8), and both of those corners count as inside.
    const df::Box room = box(10, 5, 4, 3);
    struct {
        df::Vector point;
        bool inside;
    } cases[] = {
        {{10, 5}, true},     {{14, 8}, true},      {{12, 6.5f}, true},   {{14.01f, 6}, false},
        {{9.99f, 6}, false}, {{12, 8.01f}, false}, {{12, 4.99f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(df::boxContainsPoint(room, c.point), c.inside)
            << "(" << c.point.getX() << ", " << c.point.getY() << ")";
    }
}

TEST(BoxTest, WorldBoxIsTheBoxMovedByThePosition) {
    df::Harness harness;
    ASSERT_EQ(harness.start(), 0);
    auto* object = new df::Object;
    object->setPosition(df::Vector(7.5f, 3.25f));
    // A new object's box starts half a cell before its position on both axes: 7.5 - 0.5 = 7.0 and
    // 3.25 - 0.5 = 2.75.
    EXPECT_EQ(df::getWorldBox(object), box(7.0f, 2.75f, 0.99f, 0.99f));

    object->setBox(box(-2, -1, 5, 3));
    EXPECT_EQ(df::getWorldBox(object), box(5.5f, 2.25f, 5, 3));
    // The given place is used instead of the object's own: 1 - 2 = -1 and 1 - 1 = 0.
    EXPECT_EQ(df::getWorldBox(object, df::Vector(1, 1)), box(-1, 0, 5, 3));
    // Asking about another place leaves the object where it is.
    EXPECT_EQ(object->getPosition(), df::Vector(7.5f, 3.25f));
}

}  // namespace
