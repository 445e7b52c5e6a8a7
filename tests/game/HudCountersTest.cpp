/*
 * Checks the three counters at the top of the screen, from their construction to the characters
 * drawn. One table describes all three, and the first tests walk it to cover starting state,
 * registration with LevelManager and the matching of event tags. Later tests run frames and read
 * back the drawn cells to check text, colour and frame. The last starts a run from the title
 * screen and reads the whole row. The counters take their values from view events or, for the
 * time, from LevelManager::setTime.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayerInLevel.h"
#include "core/LevelManager.h"
#include "df/Color.h"
#include "df/EventView.h"
#include "df/ViewObject.h"
#include "df/WorldManager.h"
#include "ui/CoinsDisplay.h"
#include "ui/GameStart.h"
#include "ui/LivesDisplay.h"
#include "ui/TimeDisplay.h"

namespace {

using HudCounters = GameTest;

// What one counter should look like. `make` creates it and `registered` asks LevelManager for the
// one it now holds; both are plain function pointers, so the lambdas in the table can't capture
// anything.
struct CounterSetup {
    const char* label;
    df::ViewObject* (*make)();
    df::ViewObject* (*registered)();
    int location;
    // The centre of one third of the 80 columns: 80/6 = 13.33 for the left, 40 for the middle and
    // 400/6 = 66.67 for the right.
    float x;
    int color;
    // For the time this is the 42 that the test sets beforehand, not a value of the counter's own.
    int initial;
};

const CounterSetup COUNTERS[] = {
    {"Time", []() -> df::ViewObject* { return new TimeDisplay(); },
     []() -> df::ViewObject* { return LevelManager::getInstance().getTimeDisplay(); }, df::TOP_LEFT, 80.0f / 6.0f,
     df::YELLOW, 42},
    {"Lives", []() -> df::ViewObject* { return new LivesDisplay(); },
     []() -> df::ViewObject* { return LevelManager::getInstance().getLivesDisplay(); }, df::TOP_CENTER, 40.0f, df::RED,
     3},
    {"Coins", []() -> df::ViewObject* { return new CoinsDisplay(); },
     []() -> df::ViewObject* { return LevelManager::getInstance().getCoinsDisplay(); }, df::TOP_RIGHT,
     80.0f * 5.0f / 6.0f, df::YELLOW, 0},
};

TEST_F(HudCounters, EachCounterTakesItsLabelPlaceColourAndFirstValueAndRegisters) {
    LevelManager::getInstance().setTime(42);  // the time counter reads the time when it is made
    for (const CounterSetup& c : COUNTERS) {
        SCOPED_TRACE(c.label);
        df::ViewObject* counter = c.make();
        EXPECT_EQ(counter->getViewString(), c.label);
        EXPECT_EQ(counter->getLocation(), c.location);
        EXPECT_NEAR(counter->getPosition().getX(), c.x, 1e-4);
        EXPECT_EQ(counter->getPosition().getY(), 1.0f);
        EXPECT_EQ(counter->getColor(), c.color);
        EXPECT_EQ(counter->getValue(), c.initial);
        EXPECT_EQ(counter->getType(), "ViewObject");
        EXPECT_EQ(counter->getAltitude(), 4);
        EXPECT_EQ(counter->getSolidness(), df::SPECTRAL);
        EXPECT_TRUE(counter->getBorder());
        // The view event is the counter's sole interest, so neither steps nor keys are sent to it.
        EXPECT_EQ(counter->getInterests(), std::vector<std::string>{"df-view"});
        // Nothing but the constructor has run, so it must have done the registering.
        EXPECT_EQ(c.registered(), counter);
    }
}

TEST_F(HudCounters, ALaterCounterReplacesTheRegisteredOne) {
    for (const CounterSetup& c : COUNTERS) {
        SCOPED_TRACE(c.label);
        // The first counter is not deleted; it stays in the world, and only the pointer in
        // LevelManager moves on.
        c.make();
        df::ViewObject* second = c.make();
        EXPECT_EQ(c.registered(), second);
    }
}

TEST_F(HudCounters, OnlyATagEqualToTheLabelChangesTheValue) {
    struct TagCase {
        const char* tag;
        int value;
        bool delta;
        int result;
        int shown;  // starting from 5
    };
    for (const CounterSetup& c : COUNTERS) {
        SCOPED_TRACE(c.label);
        const std::string label = c.label;
        std::string lower = label;
        // Near misses of the label, for "Time": "time", "TIME", "Time ", " Time" and "Tim". They
        // would catch a match that ignores case, trims blanks or compares only a prefix.
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        std::string upper;
        for (char ch : label) upper += static_cast<char>(ch >= 'a' ? ch - 'a' + 'A' : ch);
        const std::string trailing = label + " ";
        const std::string leading = " " + label;
        const std::string shorter = label.substr(0, label.size() - 1);
        const std::vector<std::pair<std::string, TagCase>> cases = {
            {label, {"", 9, false, 1, 9}},    {label, {"", -2, false, 1, -2}}, {label, {"", 4, true, 1, 9}},
            {label, {"", -7, true, 1, -2}},   {lower, {"", 9, false, 0, 5}},   {upper, {"", 9, false, 0, 5}},
            {trailing, {"", 9, false, 0, 5}}, {leading, {"", 9, false, 0, 5}}, {shorter, {"", 9, false, 0, 5}},
            {"", {"", 9, false, 0, 5}},
        };
        df::ViewObject* counter = c.make();
        for (const auto& [tag, t] : cases) {
            SCOPED_TRACE("tag '" + tag + "'");
            // Starting at 5 tells the two modes apart: 4 as a delta gives 9 and -7 gives -2, while
            // a plain 9 or -2 replaces the value. A refused tag leaves the 5.
            counter->setValue(5);
            const df::EventView event(tag, t.value, t.delta);
            EXPECT_EQ(counter->eventHandler(&event), t.result);
            EXPECT_EQ(counter->getValue(), t.shown);
        }
        // The other counters' tags are not this one's.
        for (const CounterSetup& other : COUNTERS) {
            if (std::string(other.label) == label) continue;
            counter->setValue(5);
            const df::EventView event(other.label, 9, false);
            EXPECT_EQ(counter->eventHandler(&event), 0);
            EXPECT_EQ(counter->getValue(), 5);
        }
    }
}

// Sends the event through the world and not to one counter, so each of the three gets its chance
// to react. The time keeps 15 and the coins 0, their starting values.
TEST_F(HudCounters, ABroadcastReachesOnlyTheMatchingCounter) {
    auto* time = new TimeDisplay();
    auto* lives = new LivesDisplay();
    auto* coins = new CoinsDisplay();
    const df::EventView event("Lives", 7, false);
    df::WorldManager::getInstance().onEvent(&event);
    EXPECT_EQ(time->getValue(), 15);
    EXPECT_EQ(lives->getValue(), 7);
    EXPECT_EQ(coins->getValue(), 0);
}

/// The characters drawn on one row of the last frame by the counter around `centre`, in x order.
std::vector<df::DrawnCell> rowNear(const std::vector<df::DrawnCell>& frame, float row, float centre) {
    std::vector<df::DrawnCell> cells;
    for (const df::DrawnCell& cell : frame) {
        // Neighbouring counters stand 26.67 columns apart, so windows of 12 to each side can't
        // overlap and a cell belongs to one counter at most.
        if (cell.position.getY() == row && std::fabs(cell.position.getX() - centre) < 12) {
            cells.push_back(cell);
        }
    }
    return cells;
}

// " Lives 3 " has nine characters. Starting four columns left of 40 it fills 36 to 44, which
// leaves 35 and 45 for the bars.
TEST_F(HudCounters, LivesAtThreeStandsInColumns36To44WithItsFrame) {
    new LivesDisplay();
    harness.runFrames(1);
    const std::vector<df::DrawnCell>& frame = harness.frame();
    std::string text;
    for (const df::DrawnCell& cell : rowNear(frame, 1, 40)) {
        EXPECT_EQ(cell.color, df::RED);
        if (cell.character != '|') {
            text += cell.character;
            EXPECT_GE(cell.position.getX(), 36);
            EXPECT_LE(cell.position.getX(), 44);
        } else {
            EXPECT_TRUE(cell.position.getX() == 35 || cell.position.getX() == 45);
        }
    }
    EXPECT_EQ(text, " Lives 3 ");
    // The rows above and below the text hold the frame's dashes, one for each of the nine
    // characters and none over the bars.
    for (float row : {0.0f, 2.0f}) {
        const std::vector<df::DrawnCell> dashes = rowNear(frame, row, 40);
        EXPECT_EQ(dashes.size(), 9u) << "row " << row;
        for (const df::DrawnCell& cell : dashes) {
            EXPECT_EQ(cell.character, '-');
            EXPECT_EQ(cell.color, df::RED);
        }
    }
}

TEST_F(HudCounters, ANegativeTimeShowsItsSignAndWidensTheFrame) {
    struct WidthCase {
        int time;
        const char* text;
        float left_bar;
        float right_bar;
    };
    // The text starts half its length (rounded down) left of 13.33, the bars just outside it.
    const float x = 80.0f / 6.0f;
    // " Time -5 " has nine characters and 9 / 2 rounds down to 4, so it starts at x - 4 like the
    // eight of " Time 5 " and only the right bar moves. The ten of " Time -15 " start at x - 5,
    // which moves both bars.
    const WidthCase cases[] = {
        {5, " Time 5 ", x - 4 - 1, x - 4 + 8},
        {-5, " Time -5 ", x - 4 - 1, x - 4 + 9},
        {-15, " Time -15 ", x - 5 - 1, x - 5 + 10},
    };
    auto* time = new TimeDisplay();
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.text);
        // No event is sent here: setTime itself passes the value on to the registered counter, as
        // the next check shows.
        LevelManager::getInstance().setTime(c.time);
        EXPECT_EQ(time->getValue(), c.time);
        harness.runFrames(1);
        std::string text;
        std::vector<float> bars;
        for (const df::DrawnCell& cell : rowNear(harness.frame(), 1, 80.0f / 6.0f)) {
            if (cell.character == '|') {
                bars.push_back(cell.position.getX());
            } else {
                text += cell.character;
            }
        }
        EXPECT_EQ(text, c.text);
        ASSERT_EQ(bars.size(), 2u);
        // The left bar comes first because the cells are gathered in the frame's order, which runs
        // by x within the row.
        EXPECT_NEAR(bars[0], c.left_bar, 1e-4);
        EXPECT_NEAR(bars[1], c.right_bar, 1e-4);
    }
}

using HudInARun = GameTest;

TEST_F(HudInARun, TheFirstFrameOfARunShowsTime15Lives3Coins0AndNoTitle) {
    new GameStart();
    LevelManager::getInstance().setTime(-4);  // whatever the last run left
    // The key goes into the very next frame, so the single frame run below both takes the press
    // and draws the counters.
    harness.tapKey(df::Keyboard::P, harness.nextFrame());
    harness.runFrames(1);
    const std::string top = harness.grid()[1];
    // Each text has nine characters and starts four columns left of its centre, rounded to a whole
    // column: 9.33 gives 9, 36 stays and 62.67 gives 63.
    EXPECT_EQ(top.substr(9, 9), " Time 15 ") << top;
    EXPECT_EQ(top.substr(36, 9), " Lives 3 ") << top;
    EXPECT_EQ(top.substr(63, 9), " Coins 0 ") << top;
    for (df::Object* object : df::WorldManager::getInstance().getAllObjects()) {
        EXPECT_EQ(dynamic_cast<GameStart*>(object), nullptr);
    }
    LevelManager& level_manager = LevelManager::getInstance();
    EXPECT_NE(level_manager.getTimeDisplay(), nullptr);
    EXPECT_NE(level_manager.getLivesDisplay(), nullptr);
    EXPECT_NE(level_manager.getCoinsDisplay(), nullptr);
}

}  // namespace
