/*
 * Pins what a bare game object starts out with and how its setters treat bad values, on a headless
 * engine that is already running. The objects belong to the world, so no test deletes them.
 */
#include <gtest/gtest.h>

#include "df/Harness.h"
#include "df/Object.h"

namespace {

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(harness.start(), 0); }
    df::Harness harness;
};

TEST_F(ObjectTest, Defaults) {
    auto* object = new df::Object;
    EXPECT_EQ(object->getType(), "(Undefined)");
    EXPECT_EQ(object->getSolidness(), df::HARD);
    EXPECT_EQ(object->getAltitude(), 2);
    // The box spans -0.5 to 0.49 on both axes, just under one cell, so objects in neighbouring
    // cells do not touch.
    EXPECT_EQ(object->getBox(), df::Box(df::Vector(-0.5f, -0.5f), 0.99f, 0.99f));
    EXPECT_EQ(object->getPosition(), df::Vector(0, 0));
    EXPECT_EQ(object->getSprite(), nullptr);
    EXPECT_TRUE(object->getInterests().empty());
    EXPECT_EQ(object->draw(), 0);
}

TEST_F(ObjectTest, AltitudeOutOfRangeIsRefused) {
    auto* object = new df::Object;
    // Both ends of the range come first and 1 last, so the loop below knows which value must
    // survive.
    for (int altitude : {0, 4, 1}) {
        EXPECT_EQ(object->setAltitude(altitude), 0);
        EXPECT_EQ(object->getAltitude(), altitude);
    }
    // A refused value leaves the old altitude in place and is not clamped: 5 does not become 4.
    for (int altitude : {-1, 5, 100}) {
        EXPECT_EQ(object->setAltitude(altitude), -1);
        EXPECT_EQ(object->getAltitude(), 1);
    }
}

TEST_F(ObjectTest, SettingAnUnknownSpriteLogsAndLeavesNoPicture) {
    auto* object = new df::Object;
    EXPECT_EQ(object->setSprite("gamestart"), -1);
    EXPECT_EQ(object->getSprite(), nullptr);
    EXPECT_NE(harness.logText().find("Object::setSprite(): Warning! Sprite 'gamestart' not found\n"), std::string::npos)
        << harness.logText();
    // An object without a sprite must also get through a real frame, adding nothing to the
    // picture.
    harness.runFrames(1);
    EXPECT_TRUE(harness.frame().empty());
}

}  // namespace
