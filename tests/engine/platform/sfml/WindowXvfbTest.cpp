// The real window under a virtual X server: what it shows, which frames it redraws, and the keys
// it reports. Each test starts its own Xvfb; without Xvfb installed they are skipped.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <SFML/Graphics/Image.hpp>

#include "LitCells.h"
#include "XvfbWindowTest.h"
#include "df/FrameSkip.h"
#include "df/LogManager.h"
#include "platform/sfml/WindowBackend.h"
#include "support/TextFile.h"

namespace {

namespace fs = std::filesystem;
using Kind = df::WindowEvent::Kind;
namespace K = df::Keyboard;

const char* const TITLE = "Delvix window test";

/// The window backend the engine makes, on Xvfb.
class WindowUnderXvfb : public XvfbWindowTest {
protected:
    void SetUp() override {
        startOnXvfb("delvix-window-");
        if (!started()) return;
        config.window_title = TITLE;
        window = df::priv::makeWindowBackend();
    }

    void openWindow() {
        skip = df::FrameSkip(config.redraw_unchanged);
        ASSERT_EQ(window->open(config), 0) << logText();
        ASSERT_EQ(focusWindow(TITLE), 0) << "the window never appeared";
        const std::vector<df::WindowEvent> events = pollUntil(seen(Kind::FocusGained, K::UNDEFINED_KEY));
        ASSERT_TRUE(seen(Kind::FocusGained, K::UNDEFINED_KEY)(events)) << "the window got no focus";
    }

    /// Shows a frame as the display manager does: an unchanged one is drawn again only when the
    /// window says its picture was lost.
    void show(const std::vector<df::DrawnCell>& frame, df::Color background) { skip.show(*window, frame, background); }

    df::FrameSkip skip;

    /// Polls the window until `done` holds for the events so far; gives up after ten seconds, so
    /// a lost event fails the test instead of hanging it.
    std::vector<df::WindowEvent> pollUntil(const std::function<bool(const std::vector<df::WindowEvent>&)>& done) {
        std::vector<df::WindowEvent> events;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done(events) && std::chrono::steady_clock::now() < give_up) {
            window->pollEvents(0, events);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return events;
    }

    /// Polls and presents `frame` until the window redraws it (or ten seconds pass); returns the
    /// events polled meanwhile.
    std::vector<df::WindowEvent> presentUntilRedrawn(const std::vector<df::DrawnCell>& frame) {
        std::vector<df::WindowEvent> events;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            window->pollEvents(0, events);
            show(frame, df::BLACK);
        } while (!df::priv::getWindowFrameStats(*window).redrawn && std::chrono::steady_clock::now() < give_up);
        return events;
    }

    static std::function<bool(const std::vector<df::WindowEvent>&)> seen(Kind kind, K::Key key) {
        return [kind, key](const std::vector<df::WindowEvent>& events) {
            for (const df::WindowEvent& event : events)
                if (event.kind == kind && event.key == key) return true;
            return false;
        };
    }

    /// Presses F12, presents `frame` as the next frame (the one the screenshot is taken of) and
    /// returns the screenshot saved.
    sf::Image screenshot(const std::string& name, const std::vector<df::DrawnCell>& frame,
                         df::Color background = df::BLACK) {
        EXPECT_EQ(runXdotool("key F12"), 0);
        pollUntil(seen(Kind::KeyReleased, K::F12));
        show(frame, background);
        EXPECT_TRUE(waitForScreenshot(name)) << logText();
        sf::Image picture;
        EXPECT_TRUE(picture.loadFromFile((directory / (name + ".png")).string())) << logText();
        return picture;
    }
};

/// The leftmost lit column inside the given rows, or -1.
int leftmostLit(const sf::Image& picture, unsigned int top, unsigned int bottom) {
    for (unsigned int x = 0; x < picture.getSize().x; ++x)
        for (unsigned int y = top; y < bottom; ++y)
            if (lit(picture.getPixel(x, y))) return static_cast<int>(x);
    return -1;
}

// The pattern: glyphs with neighbours left blank around them, wide and deep glyphs, a corner cell,
// a draw hidden by a later blank, and the same glyph on and a half cell off the grid.
const std::vector<df::DrawnCell> PATTERN = {
    {{1.f, 1.f}, '#', df::WHITE},   {{5.f, 2.f}, '@', df::RED},      {{10.f, 3.f}, 'W', df::GREEN},
    {{12.f, 3.f}, 'M', df::CYAN},   {{79.f, 23.f}, 'g', df::YELLOW}, {{0.f, 23.f}, '|', df::MAGENTA},
    {{20.f, 5.f}, 'X', df::WHITE},  {{20.f, 5.f}, ' ', df::WHITE},   {{50.f, 12.f}, '#', df::BLUE},
    {{50.5f, 14.f}, '#', df::BLUE},
};

std::vector<df::DrawnCell> visibleOf(const std::vector<df::DrawnCell>& frame) {
    std::vector<df::DrawnCell> visible;
    for (const df::DrawnCell& cell : frame)
        if (cell.character != ' ') visible.push_back(cell);
    visible.erase(visible.begin() + 6);  // the 'X' the blank hides
    return visible;
}

TEST_F(WindowUnderXvfb, AScreenshotShowsExactlyTheDrawnCells) {
    openWindow();
    show(PATTERN, df::BLACK);
    const sf::Image picture = screenshot("screenshot-001", PATTERN);
    ASSERT_EQ(picture.getSize(), sf::Vector2u(1024, 768));
    expectLitCells(picture, visibleOf(PATTERN), {0.f, 0.f}, {12.8f, 32.f});

    // Half a cell is 6.4 pixels: the glyph moves by that much, rounded to a whole pixel.
    const int on_grid = leftmostLit(picture, 12 * 32, 13 * 32);
    const int off_grid = leftmostLit(picture, 14 * 32, 15 * 32);
    ASSERT_GE(on_grid, 0);
    EXPECT_GE(off_grid - on_grid, 6);
    EXPECT_LE(off_grid - on_grid, 7);

    const std::string dump = readFileText((directory / "screenshot-001.txt").string());
    std::istringstream lines(dump);
    std::vector<std::string> grid;
    for (std::string line; std::getline(lines, line);) grid.push_back(line);
    ASSERT_EQ(grid.size(), 24u);
    EXPECT_EQ(grid[1], " #" + std::string(78, ' '));
    EXPECT_EQ(grid[3].substr(10, 3), "W M");
    EXPECT_EQ(grid[5][20], ' ');
    EXPECT_EQ(grid[23].front(), '|');
    EXPECT_EQ(grid[23].back(), 'g');
}

TEST_F(WindowUnderXvfb, TheBackgroundColourFillsTheWindowAndTheLaterDrawHides) {
    openWindow();
    const std::vector<df::DrawnCell> frame = {{{3.f, 3.f}, '#', df::WHITE}, {{3.f, 3.f}, '.', df::WHITE}};
    show(frame, df::BLUE);
    const sf::Image picture = screenshot("screenshot-001", frame, df::BLUE);
    ASSERT_EQ(picture.getSize(), sf::Vector2u(1024, 768));
    EXPECT_EQ(picture.getPixel(500, 500), sf::Color::Blue);
    // The '.' sits low in its cell; the '#' above it must be gone, so the cell's top half is
    // background only.
    const CellArea cell = areaOf({3.f, 3.f}, {0.f, 0.f}, {12.8f, 32.f});
    int white_in_top_half = 0;
    for (unsigned int y = static_cast<unsigned int>(cell.top); y < cell.top + 12; ++y)
        for (unsigned int x = static_cast<unsigned int>(cell.left); x < cell.right; ++x)
            if (picture.getPixel(x, y).r > 16) ++white_in_top_half;
    EXPECT_EQ(white_in_top_half, 0);
}

// Drawn by the GL, a whole screen is one draw call; composed past a software GL, it is none.
TEST_F(WindowUnderXvfb, AWholeScreenOfCellsIsOneDrawCallAndAnUnchangedFrameIsNotRedrawn) {
    openWindow();
    std::vector<df::DrawnCell> full;
    for (int row = 0; row < 24; ++row)
        for (int column = 0; column < 80; ++column)
            full.push_back({{static_cast<float>(column), static_cast<float>(row)},
                            static_cast<char>('!' + (row * 80 + column) % 94),
                            df::GREEN});
    for (const bool gl_only : {true, false}) {
        df::priv::drawWindowWithGlOnly(*window, gl_only);
        std::vector<df::WindowEvent> events;
        window->pollEvents(0, events);
        show(full, df::BLACK);
        const df::priv::WindowFrameStats stats = df::priv::getWindowFrameStats(*window);
        EXPECT_TRUE(stats.redrawn);
        if (gl_only) {
            EXPECT_FALSE(stats.composed);
        }
        EXPECT_EQ(stats.draw_calls, stats.composed ? 0 : 1) << (gl_only ? "the GL" : "composed");
        EXPECT_EQ(stats.vertices, 80 * 24 * 4);  // a glyph per cell; nothing lies under them
    }
    df::priv::WindowFrameStats stats;

    show(full, df::BLACK);
    stats = df::priv::getWindowFrameStats(*window);
    EXPECT_FALSE(stats.redrawn);
    EXPECT_EQ(stats.draw_calls, 0);

    full[100].color = df::RED;  // any difference is drawn
    show(full, df::BLACK);
    EXPECT_TRUE(df::priv::getWindowFrameStats(*window).redrawn);
    show(full, df::RED);  // so is a new background
    EXPECT_TRUE(df::priv::getWindowFrameStats(*window).redrawn);
    show(full, df::RED);
    EXPECT_FALSE(df::priv::getWindowFrameStats(*window).redrawn);
    EXPECT_EQ(df::priv::getWindowFrameStats(*window).frames_presented, 6);
    EXPECT_EQ(df::priv::getWindowFrameStats(*window).frames_redrawn, 4);
}

// A frame equal to the one on screen is drawn again when the configuration asks for every frame.
TEST_F(WindowUnderXvfb, RedrawUnchangedDrawsARepeatedFrame) {
    config.redraw_unchanged = true;
    openWindow();
    const std::vector<df::DrawnCell> frame = {{{3.f, 2.f}, 'x', df::YELLOW}};
    for (int repeat = 0; repeat < 3; ++repeat) {
        show(frame, df::BLACK);
        const df::priv::WindowFrameStats stats = df::priv::getWindowFrameStats(*window);
        EXPECT_TRUE(stats.redrawn) << "repeat " << repeat;
        EXPECT_EQ(stats.draw_calls, stats.composed ? 0 : 1) << "repeat " << repeat;
    }
    EXPECT_EQ(df::priv::getWindowFrameStats(*window).frames_redrawn, 3);
}

TEST_F(WindowUnderXvfb, AnExposedWindowGetsItsPictureBack) {
    openWindow();
    show(PATTERN, df::BLACK);
    show(PATTERN, df::BLACK);
    ASSERT_FALSE(df::priv::getWindowFrameStats(*window).redrawn);
    // Covered and uncovered: the X server keeps no copy of the picture and reports an expose.
    ASSERT_TRUE(coverAndUncoverScreen());
    const std::vector<df::WindowEvent> events = presentUntilRedrawn(PATTERN);
    EXPECT_TRUE(df::priv::getWindowFrameStats(*window).redrawn) << "the expose did not redraw";
    EXPECT_FALSE(seen(Kind::FocusGained, K::UNDEFINED_KEY)(events))
        << "regained focus redraws anyway; this test wants the expose alone";
    show(PATTERN, df::BLACK);
    EXPECT_FALSE(df::priv::getWindowFrameStats(*window).redrawn) << "one expose, one redraw";
}

TEST_F(WindowUnderXvfb, AResizedWindowRedrawsAndLetterboxesTheGrid) {
    openWindow();
    show(PATTERN, df::BLACK);
    ASSERT_EQ(runXdotool(std::string("search --name '^") + TITLE + "$' windowsize --sync 2048 768"), 0);
    presentUntilRedrawn(PATTERN);  // the resize arrives in some later poll
    EXPECT_TRUE(df::priv::getWindowFrameStats(*window).redrawn) << "the resize did not redraw";

    const sf::Image picture = screenshot("screenshot-001", PATTERN);
    ASSERT_EQ(picture.getSize(), sf::Vector2u(2048, 768));
    // Twice as wide but as high: the same grid, centred between two bars 512 pixels wide.
    expectLitCells(picture, visibleOf(PATTERN), {512.f, 0.f}, {12.8f, 32.f});
}

TEST_F(WindowUnderXvfb, AKeyArrivesAsPressedThenReleased) {
    openWindow();
    ASSERT_EQ(runXdotool("keydown a"), 0);
    std::vector<df::WindowEvent> events = pollUntil(seen(Kind::KeyPressed, K::A));
    // Held well past the X server's auto-repeat delay: a window with key repeat on would report
    // more presses (and releases) by now.
    const auto held_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
    while (std::chrono::steady_clock::now() < held_until) {
        window->pollEvents(0, events);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(runXdotool("keyup a"), 0);
    const std::vector<df::WindowEvent> later = pollUntil(seen(Kind::KeyReleased, K::A));
    events.insert(events.end(), later.begin(), later.end());

    std::vector<Kind> key_a;
    for (const df::WindowEvent& event : events)
        if (event.key == K::A) key_a.push_back(event.kind);
    // Key repeat is off: one press however long the key is held, then one release.
    EXPECT_EQ(key_a, (std::vector<Kind>{Kind::KeyPressed, Kind::KeyReleased}));
}

struct KeyCase {
    const char* xdotool_name;
    K::Key key;
};

const KeyCase KEY_CASES[] = {
    {"Left", K::LEFTARROW}, {"Up", K::UPARROW},    {"w", K::W},    {"p", K::P}, {"q", K::Q},
    {"space", K::SPACE},    {"Escape", K::ESCAPE}, {"5", K::NUM5},
};

TEST_F(WindowUnderXvfb, TheGamesKeysArriveWithTheirCodes) {
    openWindow();
    for (const KeyCase& c : KEY_CASES) {
        ASSERT_EQ(runXdotool(std::string("key ") + c.xdotool_name), 0);
        const std::vector<df::WindowEvent> events = pollUntil(seen(Kind::KeyReleased, c.key));
        EXPECT_TRUE(seen(Kind::KeyPressed, c.key)(events)) << c.xdotool_name;
        EXPECT_TRUE(seen(Kind::KeyReleased, c.key)(events)) << c.xdotool_name;
    }
}

TEST_F(WindowUnderXvfb, AltEnterAndF11ToggleFullscreenAndStillReachTheGame) {
    openWindow();
    show(PATTERN, df::BLACK);
    ASSERT_EQ(runXdotool("key alt+Return"), 0);
    const std::vector<df::WindowEvent> events = pollUntil(seen(Kind::KeyReleased, K::RETURN));
    EXPECT_TRUE(seen(Kind::KeyPressed, K::RETURN)(events));
    EXPECT_TRUE(seen(Kind::KeyPressed, K::LEFTALT)(events));
    show(PATTERN, df::BLACK);
    EXPECT_TRUE(df::priv::getWindowFrameStats(*window).redrawn) << "the new window kept no picture";

    // Fullscreen fills the 1280 x 1024 screen: the grid scales to 1280 wide (cells 16 x 40),
    // centred with bars above and below.
    focusWindow(TITLE);
    const sf::Image full = screenshot("screenshot-001", PATTERN);
    ASSERT_EQ(full.getSize(), sf::Vector2u(1280, 1024));
    expectLitCells(full, visibleOf(PATTERN), {0.f, 32.f}, {16.f, 40.f});

    ASSERT_EQ(runXdotool("key F11"), 0);
    EXPECT_TRUE(seen(Kind::KeyPressed, K::F11)(pollUntil(seen(Kind::KeyReleased, K::F11))));
    show(PATTERN, df::BLACK);
    focusWindow(TITLE);
    EXPECT_EQ(screenshot("screenshot-002", PATTERN).getSize(), sf::Vector2u(1024, 768));
}

// A window asked bigger than the screen would hold a frame buffer of gigabytes nobody sees: it
// opens as big as the screen takes, its shape kept, and its screenshot is what it shows.
TEST_F(WindowUnderXvfb, AWindowAskedBiggerThanTheScreenOpensAsBigAsFitsWithItsShapeKept) {
    config.window_width = 2560;
    config.window_height = 1536;
    openWindow();
    presentUntilRedrawn(PATTERN);
    const sf::Image picture = screenshot("screenshot-001", PATTERN);
    EXPECT_EQ(picture.getSize(), sf::Vector2u(1280, 768));
    EXPECT_EQ(logLinesWith("DisplayManager: The window of 2560 x 1536 pixels is bigger than the screen (1280 x "
                           "1024); it opens at 1280 x 768."),
              1)
        << logText();
}

TEST(WindowWithoutDisplay, OpeningFailsWithALogLineInsteadOfEndingTheProgram) {
    // Named for this process: another build may run the same test at the same time.
    const fs::path log =
        fs::temp_directory_path() / ("delvix-window-no-display-" + std::to_string(::getpid()) + ".log");
    df::LogManager::getInstance().startUp(log.string());
    df::LogManager::getInstance().setFlush(true);
    const char* previous = std::getenv("DISPLAY");
    const std::string saved = previous ? previous : "";
    setenv("DISPLAY", ":9999", 1);  // no server there
    std::unique_ptr<df::Backend> window = df::priv::makeWindowBackend();
    EXPECT_EQ(window->open(df::Config{}), -1);
    window->close();
    if (previous)
        setenv("DISPLAY", saved.c_str(), 1);
    else
        unsetenv("DISPLAY");
    df::LogManager::getInstance().shutDown();
    const std::string text = readFileText(log.string());
    EXPECT_NE(text.find("Cannot open the X display ':9999'"), std::string::npos) << text;
    fs::remove(log);
}

}  // namespace
