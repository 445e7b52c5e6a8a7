/*
 * Drives `df::DisplayManager` over headless backends and checks which cells it keeps, shows and
 * logs, and when it refuses to start. In most tests a harness runs whole frames while a `Painter`
 * sends characters from its `draw()`, and the test then reads them back as a cell list or as a
 * grid. The page and room tests install a backend of their own before `startUp()` and call the
 * display directly. The display and log managers are shared instances, so tests that turn log
 * capture on turn it off again before they end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "df/DisplayManager.h"
#include "df/Harness.h"
#include "df/HeadlessBackend.h"
#include "df/LogManager.h"
#include "df/Object.h"
#include "df/WorldManager.h"
#include "support/NamedCases.h"
#include "support/OutputCapture.h"
#include "support/TextFile.h"

namespace {

// Draws a fixed list of characters every frame.
class Painter : public df::Object {
public:
    int draw() override {
        for (const df::DrawnCell& cell : cells) {
            df::DisplayManager::getInstance().drawCh(cell.position, cell.character, cell.color);
        }
        return 0;
    }
    // World positions, not offsets from the object. The object's own position is set separately
    // and decides whether `draw()` is called at all.
    std::vector<df::DrawnCell> cells;
};

TEST(DisplayManagerTest, DrawingBeforeStartUpFails) {
    EXPECT_EQ(df::DisplayManager::getInstance().drawCh(df::Vector(1, 1), 'x', df::WHITE), -1);
    EXPECT_EQ(df::DisplayManager::getInstance().drawString(df::Vector(1, 1), "xy", df::WHITE), -1);
}

TEST(DisplayManagerTest, FractionalPositionsAreKeptAndTheGridRoundsThem) {
    df::Harness harness;
    ASSERT_EQ(harness.start(), 0);
    auto* painter = new Painter;
    // Thirds show the rounding in both directions: 20.33 lands in column 20 and 20.67 in column
    // 21, while the frame keeps the fractions themselves.
    painter->cells = {{{10.25f, 3.0f}, '#', df::WHITE},
                      {{20.0f + 1.0f / 3, 4.0f}, 'c', df::YELLOW},
                      {{20.0f + 2.0f / 3, 5.0f}, 'f', df::GREEN}};
    painter->setPosition(df::Vector(10, 3));
    harness.runFrames(1);

    // Fatal on a mismatch, because the next lines index into the frame.
    ASSERT_EQ(harness.frame().size(), 3u);
    EXPECT_EQ(harness.frame()[0].position, df::Vector(10.25f, 3.0f));
    EXPECT_EQ(harness.frame()[1].position, df::Vector(20.0f + 1.0f / 3, 4.0f));
    const auto grid = harness.grid();
    // The grid is indexed by row first, so position (10.25, 3) is read as `grid[3][10]`.
    EXPECT_EQ(grid[3][10], '#');
    EXPECT_EQ(grid[4][20], 'c');
    EXPECT_EQ(grid[5][21], 'f');
    const auto colors = df::DisplayManager::getInstance().getLastFrameColors();
    EXPECT_EQ(colors[4][20], df::YELLOW);
    // Nothing was drawn at the corner, so it reports the background colour.
    EXPECT_EQ(colors[0][0], df::BLACK);
}

TEST(DisplayManagerTest, ALaterCharacterHidesAnEarlierOneAtThatPlace) {
    df::Harness harness;
    ASSERT_EQ(harness.start(), 0);
    auto* painter = new Painter;
    // Cells are drawn in list order, so 'b' comes second and both its character and its colour win
    // the shared place.
    painter->cells = {{{5, 5}, 'a', df::RED}, {{5, 5}, 'b', df::BLUE}};
    painter->setPosition(df::Vector(5, 5));
    harness.runFrames(1);
    EXPECT_EQ(harness.grid()[5][5], 'b');
    EXPECT_EQ(df::DisplayManager::getInstance().getLastFrameColors()[5][5], df::BLUE);
}

TEST(DisplayManagerTest, DrawsAreInViewCellsAndOffGridDrawsAreKeptButNotInTheGrid) {
    df::Harness harness;
    ASSERT_EQ(harness.start(), 0);
    // With the view's corner at (10, 2), world position (12, 3) becomes view cell (2, 1). The
    // other two become (190, 1) and (-15, -7), both outside the 80 x 24 grid.
    df::WorldManager::getInstance().setView(df::Box(df::Vector(10, 2), 80, 24));
    df::DisplayManager& display = df::DisplayManager::getInstance();
    auto* painter = new Painter;
    painter->cells = {{{12, 3}, 'x', df::WHITE}, {{200, 3}, 'y', df::WHITE}, {{-5, -5}, 'z', df::WHITE}};
    // The object itself stands inside the view, so its `draw()` runs even though two of its cells
    // fall outside.
    painter->setPosition(df::Vector(12, 3));
    harness.runFrames(1);
    ASSERT_EQ(display.getLastFrame().size(), 3u);
    EXPECT_EQ(display.getLastFrame()[0].position, df::Vector(2, 1));
    EXPECT_EQ(harness.grid()[1][2], 'x');
    for (const std::string& line : harness.grid()) {
        EXPECT_EQ(line.find('y'), std::string::npos);
        EXPECT_EQ(line.find('z'), std::string::npos);
    }
}

TEST(DisplayManagerTest, ObjectsOutsideTheViewAreNotDrawn) {
    df::Harness harness;
    ASSERT_EQ(harness.start(), 0);
    auto* inside = new Painter;
    inside->setPosition(df::Vector(79.4f, 10));  // its box reaches into the last column
    inside->cells = {{{79, 10}, 'i', df::WHITE}};
    auto* outside = new Painter;
    outside->setPosition(df::Vector(90, 10));
    // This cell is inside the view on purpose: if 'o' is missing, it is because the object at x =
    // 90 was skipped, not because its character fell off the grid.
    outside->cells = {{{79, 11}, 'o', df::WHITE}};
    harness.runFrames(1);
    EXPECT_EQ(harness.cellsWith('i').size(), 1u);
    EXPECT_TRUE(harness.cellsWith('o').empty());
}

TEST(DisplayManagerTest, TheBackgroundColourComesFromTheConfigAndCanBeChanged) {
    df::Harness harness("background_color = blue\n");
    ASSERT_EQ(harness.start(), 0);
    df::DisplayManager& display = df::DisplayManager::getInstance();
    EXPECT_EQ(display.getBackgroundColor(), df::BLUE);
    // Changed before the frame is run, so the empty corner cell read below shows the new colour in
    // place of the configured blue.
    display.setBackgroundColor(df::BLACK);
    harness.runFrames(1);
    EXPECT_EQ(display.getLastFrameColors()[0][0], df::BLACK);
}

TEST(DisplayManagerTest, DrawStringPutsEachCharacterOneCellRight) {
    df::Harness harness;
    ASSERT_EQ(harness.start(), 0);
    struct Writer : df::Object {
        int draw() override {
            // Starting at 2.5, the four characters land at x = 2.5, 3.5, 4.5 and 5.5; the fraction
            // carries through the whole string.
            return df::DisplayManager::getInstance().drawString(df::Vector(2.5f, 0), "ab c", df::CYAN);
        }
    };
    (new Writer)->setPosition(df::Vector(2, 0));
    harness.runFrames(1);
    ASSERT_EQ(harness.frame().size(), 4u);
    EXPECT_EQ(harness.frame()[3], (df::DrawnCell{{5.5f, 0}, 'c', df::CYAN}));
    EXPECT_EQ(harness.frame()[2].character, ' ');  // a space still lays its background patch
}

}  // namespace

// Start-up is timed from outside up to this line: it must come once, with the first drawn frame
// on screen, not with the empty one shown before anything was drawn.
TEST(DisplayManagerTest, TheFirstDrawnFrameShownIsLoggedOnce) {
    const std::string line = "First frame shown";
    df::Harness harness;
    ASSERT_EQ(harness.start(), 0);
    // Two frames, so that an empty frame is both completed and shown; neither may count as the
    // first drawn one.
    harness.runFrames(2);
    EXPECT_EQ(countOf(harness.logText(), line), 0) << "nothing was drawn yet";

    auto* painter = new Painter;
    painter->cells = {{{1, 1}, 'x', df::WHITE}};
    painter->setPosition(df::Vector(1, 1));
    // A frame is shown at the start of the one after it, so this run only draws the 'x' and the
    // next run puts it on screen.
    harness.runFrames(1);
    EXPECT_EQ(countOf(harness.logText(), line), 0) << "drawn but not yet shown";
    harness.runFrames(1);
    EXPECT_EQ(harness.backend().getPresented().size(), 1u);
    EXPECT_EQ(countOf(harness.logText(), line), 1);
    // The painter keeps drawing in these frames, yet the count has to stay at one.
    harness.runFrames(3);
    EXPECT_EQ(countOf(harness.logText(), line), 1);
}

namespace {

// A display that shows its first drawn frame at once, as the page does.
class AtOnceBackend : public df::HeadlessBackend {
public:
    bool showsFirstFrameAtOnce() const override { return true; }
};

// One frame as the game manager runs it: shows the last complete frame, then draws `character`
// (none for 0) and completes the frame.
void runDisplayFrame(df::DisplayManager& display, char character) {
    // Has to come before the drawing: it presents what the previous call finished, which is why a
    // character normally appears one call late.
    display.swapBuffers();
    if (character != 0) display.drawCh(df::Vector(1, 1), character, df::WHITE);
    display.finishFrame();
}

}  // namespace

// The first drawn frame is on a page the moment it is complete; the next frame's start finds it
// there, and every later frame is shown at the start of the frame after it, as everywhere.
TEST(DisplayManagerTest, APageShowsItsFirstDrawnFrameAsSoonAsItIsComplete) {
    df::LogManager& log = df::LogManager::getInstance();
    log.setCapture(true);
    df::DisplayManager& display = df::DisplayManager::getInstance();
    auto owned = std::make_unique<AtOnceBackend>();
    // Taken before ownership moves to the display. The move passes on the pointer and leaves the
    // object in place, so the reference stays good while the display holds the backend.
    const AtOnceBackend& backend = *owned;
    display.setBackend(std::move(owned));
    ASSERT_EQ(display.startUp(df::Config()), 0);
    const auto shown = [&backend] {
        // '\0' stands for an empty presentation, which also keeps `front()` from being called on
        // an empty list.
        return backend.getPresented().empty() ? '\0' : backend.getPresented().front().character;
    };

    runDisplayFrame(display, 0);
    EXPECT_EQ(shown(), '\0') << "nothing drawn, nothing shown early";
    runDisplayFrame(display, 'a');
    EXPECT_EQ(shown(), 'a') << "the first drawn frame, at once";
    // Counted after 'a' is already up. The whole 'b' frame may add one presentation, the one at
    // its start, which still shows 'a'; completing 'b' adds none.
    const int presents = backend.getPresentCount();
    runDisplayFrame(display, 'b');
    EXPECT_EQ(shown(), 'a') << "the second frame waits for the next frame's start";
    EXPECT_EQ(backend.getPresentCount(), presents + 1) << "the next start finds the first frame on screen";
    // From here on the usual delay holds: the start of the 'c' frame is what brings 'b' to the
    // screen.
    runDisplayFrame(display, 'c');
    EXPECT_EQ(shown(), 'b');
    display.shutDown();
    EXPECT_EQ(countOf(log.getCaptured(), "First frame shown"), 1);
    log.setCapture(false);
}

namespace {

// A display of a fixed number of cells, as a terminal is.
class RoomyBackend : public df::HeadlessBackend {
public:
    RoomyBackend(int columns, int rows, bool* closed) : m_columns(columns), m_rows(rows), m_closed(closed) {}
    // Returning true reports the two values as a real limit on the cells, which the display then
    // compares with the grid it needs.
    bool getRoom(int& columns, int& rows) const override {
        columns = m_columns;
        rows = m_rows;
        return true;
    }
    // Noted in a flag owned by the test, so the result can be read without touching the backend,
    // which the display owns.
    void close() override { *m_closed = true; }

private:
    int m_columns;
    int m_rows;
    // Not owned; it must point to something that outlives the backend.
    bool* m_closed;
};

// One row of the table: a display size and whether `startUp()` should accept it.
struct RoomCase {
    const char* name;
    int columns;
    int rows;
    bool starts;
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(RoomCase)

class DisplayRoomTest : public ::testing::TestWithParam<RoomCase> {};

// Every display with cells that do not scale is held to the grid alike: less room in either
// direction is refused at the start, given back first and said in one line, there and on
// standard error.
TEST_P(DisplayRoomTest, LessRoomThanTheGridIsRefusedAtTheStart) {
    const RoomCase& c = GetParam();
    df::LogManager& log = df::LogManager::getInstance();
    log.setCapture(true);
    bool closed = false;
    df::DisplayManager& display = df::DisplayManager::getInstance();
    display.setBackend(std::make_unique<RoomyBackend>(c.columns, c.rows, &closed));
    // Capturing starts just before `startUp()`, so the text compared below holds only what the
    // start itself says.
    OutputCapture errors(stderr);
    const int started = display.startUp(df::Config());
    const std::string said = errors.takeNew();
    display.shutDown();
    // Fetched before capture is switched off, and compared only after the shared managers have
    // been put back in order.
    const std::string logged = log.getCaptured();
    log.setCapture(false);
    // The same text is expected in the log and on standard error, with the offered size first and
    // the needed size after it.
    const std::string line = "DisplayManager: Error! The display is " + std::to_string(c.columns) + " x " +
                             std::to_string(c.rows) + " cells; the game needs at least 80 x 24.\n";
    if (c.starts) {
        EXPECT_EQ(started, 0);
        // A display that is large enough starts without a word on standard error.
        EXPECT_EQ(said, "");
        return;
    }
    EXPECT_EQ(started, -1);
    EXPECT_TRUE(closed) << "the display is given back";
    EXPECT_EQ(said, line);
    EXPECT_EQ(countOf(logged, line), 1) << logged;
}

// The sizes sit on the limits: 80 x 24 just fits, while 79 columns or 23 rows is one short. The
// other direction has room to spare in both refused cases, so each refusal has a single cause.
INSTANTIATE_TEST_SUITE_P(Rooms, DisplayRoomTest,
                         ::testing::Values(RoomCase{"JustEnough", 80, 24, true}, RoomCase{"Larger", 200, 60, true},
                                           RoomCase{"TooNarrow", 79, 60, false}, RoomCase{"TooLow", 200, 23, false}),
                         caseName<RoomCase>);

TEST(DisplayManagerTest, AWindowOrGridOfNoSizeIsRefusedForEveryDisplay) {
    df::LogManager& log = df::LogManager::getInstance();
    log.setCapture(true);
    df::Config config;
    config.display = "headless";
    // Only the column count is spoiled; the 1024 x 768 pixels and 24 rows in the expected message
    // are the values `df::Config` starts with.
    config.columns = 0;
    OutputCapture errors(stderr);
    EXPECT_EQ(df::DisplayManager::getInstance().startUp(config), -1);
    EXPECT_EQ(errors.takeNew(), "DisplayManager: Error! Window 1024 x 768 pixels for 0 x 24 cells is no size.\n");
    // A refused start must leave the manager not started.
    EXPECT_FALSE(df::DisplayManager::getInstance().isStarted());
    log.setCapture(false);
}

}  // namespace
