/*
 * Checks the on-screen counter, a label with a value in an optional frame: where it stands, which
 * events change it and what it draws. The harness starts the engine; a test then places a view
 * object, gives it text and runs frames. The drawing is read from the grid of whole cells or from
 * the list of drawn cells, which keeps fractions. Events go straight into eventHandler() or
 * through the world manager. Unless a test sets another view, the expected places rest on one of
 * 80 x 24 cells.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "df/EventView.h"
#include "df/Harness.h"
#include "df/ViewObject.h"
#include "df/WorldManager.h"
#include "support/NamedCases.h"

namespace {

class ViewObjectTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(harness.start(), 0); }
    std::string row(int y) { return harness.grid()[static_cast<size_t>(y)]; }
    df::Harness harness;
};

TEST_F(ViewObjectTest, Defaults) {
    df::ViewObject view;
    EXPECT_EQ(view.getType(), "ViewObject");
    EXPECT_EQ(view.getSolidness(), df::SPECTRAL);
    EXPECT_EQ(view.getAltitude(), 4);
    EXPECT_EQ(view.getColor(), df::WHITE);
    EXPECT_EQ(view.getViewString(), "");
    EXPECT_EQ(view.getValue(), 0);
    EXPECT_TRUE(view.getBorder());
    EXPECT_EQ(view.getInterests(), std::vector<std::string>{"df-view"});
}

TEST_F(ViewObjectTest, LocationsFollowTheViewSizeUnrounded) {
    // Columns lie at a sixth, a half and five sixths of the width: 13.33, 40 and 66.67. A frame
    // needs a row above and below the text, so a bordered counter stands on row 1 or 22 and an
    // open one on row 0 or 23; the middle row 12 is the same for both.
    struct {
        int location;
        bool border;
        df::Vector expected;
    } cases[] = {
        {df::TOP_LEFT, true, {80.0f / 6, 1}},          {df::TOP_CENTER, true, {40, 1}},
        {df::TOP_RIGHT, true, {5 * 80.0f / 6, 1}},     {df::CENTER_LEFT, true, {80.0f / 6, 12}},
        {df::CENTER_CENTER, true, {40, 12}},           {df::CENTER_RIGHT, true, {5 * 80.0f / 6, 12}},
        {df::BOTTOM_LEFT, true, {80.0f / 6, 22}},      {df::BOTTOM_CENTER, true, {40, 22}},
        {df::BOTTOM_RIGHT, true, {5 * 80.0f / 6, 22}}, {df::TOP_LEFT, false, {80.0f / 6, 0}},
        {df::CENTER_CENTER, false, {40, 12}},          {df::BOTTOM_RIGHT, false, {5 * 80.0f / 6, 23}},
    };
    for (const auto& c : cases) {
        auto* view = new df::ViewObject;
        view->setBorder(c.border);
        view->setLocation(c.location);
        EXPECT_EQ(view->getPosition(), c.expected) << "location " << c.location << " border " << c.border;
    }
}

TEST_F(ViewObjectTest, ChangingTheBorderMovesTheObjectToItsRow) {
    auto* view = new df::ViewObject;
    view->setLocation(df::BOTTOM_CENTER);
    EXPECT_EQ(view->getPosition(), df::Vector(40, 22));
    // The location is not set again: setBorder() itself has to work out the new row.
    view->setBorder(false);
    EXPECT_EQ(view->getPosition(), df::Vector(40, 23));
}

TEST_F(ViewObjectTest, AnOddViewSizeGivesFractionalPlaces) {
    // Set before the location, so that the place is worked out from this view: 81 / 2 = 40.5 and
    // 25 / 2 = 12.5.
    df::WorldManager::getInstance().setView(df::Box(df::Vector(0, 0), 81, 25));
    auto* view = new df::ViewObject;
    view->setLocation(df::CENTER_CENTER);
    EXPECT_EQ(view->getPosition(), df::Vector(40.5f, 12.5f));
}

TEST_F(ViewObjectTest, ViewEventsChangeOnlyTheObjectWhoseLabelMatchesExactly) {
    // Each case starts from 3. Without delta the event's value replaces it; with delta it is
    // added: 3 + 2 = 5 and 3 - 4 = -1, so a value may fall below zero. A tag differing in case or
    // by a trailing space does not match: the handler returns 0 and the 3 stays.
    struct {
        const char* tag;
        int value;
        bool delta;
        int handled;
        int value_after;
    } cases[] = {
        {"Lives", 7, false, 1, 7},  {"Lives", 2, true, 1, 5}, {"Lives", -4, true, 1, -1}, {"lives", 7, false, 0, 3},
        {"Lives ", 7, false, 0, 3}, {"", 7, false, 0, 3},     {"Coins", 7, false, 0, 3},
    };
    for (const auto& c : cases) {
        df::ViewObject view;
        view.setViewString("Lives");
        view.setValue(3);
        const df::EventView event(c.tag, c.value, c.delta);
        EXPECT_EQ(view.eventHandler(&event), c.handled) << "'" << c.tag << "'";
        EXPECT_EQ(view.getValue(), c.value_after) << "'" << c.tag << "'";
    }
}

TEST_F(ViewObjectTest, OtherEventsAreNotHandled) {
    df::ViewObject view;
    df::Event other;
    other.setType("df-step");
    EXPECT_EQ(view.eventHandler(&other), 0);
}

TEST_F(ViewObjectTest, AViewEventThroughTheWorldReachesTheCounterAtOnce) {
    auto* view = new df::ViewObject;
    view->setViewString("Time");
    const df::EventView event("Time", 15, false);
    // No frame is run before the check, so the value has to change during this call. The test
    // registers nothing: the object has its interest in "df-view" from the start.
    df::WorldManager::getInstance().onEvent(&event);
    EXPECT_EQ(view->getValue(), 15);
}

TEST_F(ViewObjectTest, LivesThreeAtTopCentreIsDrawnInItsFrame) {
    auto* lives = new df::ViewObject;
    lives->setLocation(df::TOP_CENTER);
    lives->setViewString("Lives");
    lives->setColor(df::RED);
    lives->setValue(3);
    harness.runFrames(1);

    // With a blank at each end the text is 9 characters, so centred on column 40 it covers 36 to
    // 44 and the bars stand at 35 and 45. Eleven cells from 35 take in the bars and the empty
    // corners.
    EXPECT_EQ(row(0).substr(35, 11), " --------- ");
    EXPECT_EQ(row(1).substr(35, 11), "| Lives 3 |");
    EXPECT_EQ(row(2).substr(35, 11), " --------- ");
    // Nothing else on those rows: the corners and all around stay empty.
    for (int y = 0; y < 3; ++y) {
        const std::string line = row(y);
        EXPECT_EQ(line.substr(0, 35), std::string(35, ' ')) << "row " << y;
        EXPECT_EQ(line.substr(46), std::string(34, ' ')) << "row " << y;
    }
    for (const df::DrawnCell& cell : harness.frame()) EXPECT_EQ(cell.color, df::RED);
    // The text sits on whole cells 36 to 44 and nothing is drawn at a corner.
    for (const df::DrawnCell& cell : harness.cellsWith('-')) {
        EXPECT_GE(cell.position.getX(), 36.0f);
        EXPECT_LE(cell.position.getX(), 44.0f);
    }
}

TEST_F(ViewObjectTest, ANegativeValueWidensTheFrameAboutTheSameCentre) {
    auto* lives = new df::ViewObject;
    lives->setLocation(df::TOP_CENTER);
    lives->setViewString("Lives");
    lives->setValue(-12);
    harness.runFrames(1);
    // Two more characters make 11, which cover 35 to 45 and push the bars out by one on both
    // sides, to 34 and 46.
    EXPECT_EQ(row(0).substr(34, 13), " ----------- ");
    EXPECT_EQ(row(1).substr(34, 13), "| Lives -12 |");
    EXPECT_EQ(row(2).substr(34, 13), " ----------- ");
}

TEST_F(ViewObjectTest, ATimeCounterAtTopLeftStandsAThirdOfACellOffTheGrid) {
    auto* time = new df::ViewObject;
    time->setLocation(df::TOP_LEFT);
    time->setViewString("Time");
    time->setValue(15);
    harness.runFrames(1);
    const std::vector<df::DrawnCell> bars = harness.cellsWith('|');
    ASSERT_EQ(bars.size(), 2u);
    // The centre is at 13.33. Nine characters put the bars 5 cells away from it, at 8.33 and
    // 18.33, and the 'T', which follows the leading blank, 3 to the left, at 10.33.
    EXPECT_FLOAT_EQ(bars[0].position.getX(), 80.0f / 6 - 5);
    EXPECT_FLOAT_EQ(bars[1].position.getX(), 80.0f / 6 + 5);
    EXPECT_FLOAT_EQ(bars[0].position.getY(), 1.0f);
    const std::vector<df::DrawnCell> first = harness.cellsWith('T');
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FLOAT_EQ(first[0].position.getX(), 80.0f / 6 - 3);
}

TEST_F(ViewObjectTest, WithoutBorderOrValueOnlyTheLabelIsDrawn) {
    auto* view = new df::ViewObject;
    view->setBorder(false);
    view->setDrawValue(false);
    view->setLocation(df::TOP_CENTER);
    view->setViewString("Paused");
    harness.runFrames(1);
    EXPECT_EQ(row(0).substr(36, 8), " Paused ");
    EXPECT_TRUE(harness.cellsWith('-').empty());
    EXPECT_TRUE(harness.cellsWith('|').empty());
}

// A counter drawn once shows each later change at the next frame, however it came: the text a
// frame drew is never shown again once the label, the value or what is drawn has changed.
struct CounterChange {
    const char* name;
    std::function<void(df::ViewObject&)> change;
    const char* shown;  // row 1 from column 34, 13 cells
    size_t text_width;  // between the bars, under and over which the dashes run
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(CounterChange)

class ViewObjectChange : public ViewObjectTest, public ::testing::WithParamInterface<CounterChange> {};

TEST_P(ViewObjectChange, IsShownAtTheNextFrame) {
    auto* lives = new df::ViewObject;
    lives->setLocation(df::TOP_CENTER);
    lives->setViewString("Lives");
    lives->setValue(3);
    // The old text must have been drawn before the change; otherwise a stale one could not show up
    // in the single frame run after it.
    harness.runFrames(2);
    ASSERT_EQ(row(1).substr(34, 13), " | Lives 3 | ");
    GetParam().change(*lives);
    harness.runFrames(1);
    EXPECT_EQ(row(1).substr(34, 13), GetParam().shown);
    // Its frame of dashes is as wide as the new text.
    EXPECT_EQ(harness.cellsWith('-').size(), 2 * GetParam().text_width);
}

// An even width has no middle cell: the 10 characters of " Lives 12 " cover 35 to 44 with bars at
// 34 and 45, which leaves the one blank at the right of the expected row.
INSTANTIATE_TEST_SUITE_P(
    Changes, ViewObjectChange,
    ::testing::Values(
        CounterChange{"SetValue", [](df::ViewObject& view) { view.setValue(12); }, "| Lives 12 | ", 10},
        CounterChange{"ViewEvent",
                      [](df::ViewObject&) {
                          // The tag must equal the label the test has set, since the world and not
                          // the view argument carries the event there. Delta -1 takes 3 to 2.
                          const df::EventView event("Lives", -1, true);
                          df::WorldManager::getInstance().onEvent(&event);
                      },
                      " | Lives 2 | ", 9},
        CounterChange{"NewLabel", [](df::ViewObject& view) { view.setViewString("Hearts"); }, "| Hearts 3 | ", 10},
        CounterChange{"ValueHidden", [](df::ViewObject& view) { view.setDrawValue(false); }, "  | Lives |  ", 7}),
    caseName<CounterChange>);

}  // namespace
