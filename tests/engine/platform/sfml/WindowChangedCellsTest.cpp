// The window that draws only what changed, under a virtual X server: after every frame of a few
// hundred random sequences (fractional places, overlaps, every colour, a new background now and
// then), the picture it keeps and the one on screen are pixel for pixel what a whole redraw of
// that frame gives; so are the loops of frames it puts on screen again from the pixels they made.
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RandomFrames.h"
#include "XvfbWindowTest.h"
#include "platform/sfml/SfmlWindowBackend.h"

// Last: Xlib's macros (None, Status, ...) would break the headers above.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

const char* const TITLE = "Delvix changed cells test";
const char* const GL_TITLE = "Delvix changed cells test, the GL's";
constexpr int SEQUENCES = 300;
constexpr int FRAMES_PER_SEQUENCE = 6;
// Cells of 7.5 x 15 pixels: no cell edge but every other one lies on a whole pixel.
constexpr int WINDOW_WIDTH = 600;
constexpr int WINDOW_HEIGHT = 360;

/// What the X server shows of the window titled TITLE, as BGRA rows from the top.
class ScreenReader {
public:
    ScreenReader() : m_display(XOpenDisplay(nullptr)) {
        if (m_display) m_window = find(DefaultRootWindow(m_display));
    }
    ~ScreenReader() {
        if (m_display) XCloseDisplay(m_display);
    }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    bool found() const { return m_window != 0; }

    /// Puts the window above the others: the X server keeps no pixels of a covered part.
    void raise() {
        XRaiseWindow(m_display, m_window);
        XSync(m_display, False);
    }

    bool read(std::vector<std::uint32_t>& pixels) {
        XImage* image = XGetImage(m_display, m_window, 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, AllPlanes, ZPixmap);
        if (!image) return false;
        pixels.resize(static_cast<size_t>(WINDOW_WIDTH) * WINDOW_HEIGHT);
        for (int y = 0; y < WINDOW_HEIGHT; ++y)
            for (int x = 0; x < WINDOW_WIDTH; ++x)
                pixels[static_cast<size_t>(y) * WINDOW_WIDTH + x] =
                    static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xffffffu;
        XDestroyImage(image);
        return true;
    }

private:
    Window find(Window under) {
        char* name = nullptr;
        if (XFetchName(m_display, under, &name) && name) {
            const bool match = std::strcmp(name, TITLE) == 0;
            XFree(name);
            if (match) return under;
        }
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, under, &root, &parent, &children, &count)) return 0;
        Window match = 0;
        for (unsigned int index = 0; index < count && !match; ++index) match = find(children[index]);
        if (children) XFree(children);
        return match;
    }

    Display* m_display;
    Window m_window = 0;
};

/// The window's picture as BGRA rows from the top, the alpha left out.
std::vector<std::uint32_t> pictureOf(df::priv::SfmlWindowBackend& window) {
    df::priv::ScreenshotShot shot;
    if (!window.readPicture(shot)) return {};
    std::vector<std::uint32_t> pixels(static_cast<size_t>(shot.width) * shot.height);
    for (unsigned int y = 0; y < shot.height; ++y) {
        const std::uint8_t* row = shot.pixels.get() + static_cast<size_t>(shot.height - 1 - y) * shot.width * 4;
        for (unsigned int x = 0; x < shot.width; ++x) {
            const std::uint8_t* pixel = row + static_cast<size_t>(x) * 4;
            pixels[static_cast<size_t>(y) * shot.width + x] =
                static_cast<std::uint32_t>(pixel[0]) | pixel[1] << 8 | pixel[2] << 16;
        }
    }
    return pixels;
}

/// Where two pictures first differ, or "" when they are equal.
std::string firstDifference(const std::vector<std::uint32_t>& got, const std::vector<std::uint32_t>& want) {
    if (got.size() != want.size()) return "sizes differ";
    for (size_t index = 0; index < got.size(); ++index) {
        if (got[index] == want[index]) continue;
        std::ostringstream where;
        where << "pixel (" << index % WINDOW_WIDTH << ", " << index / WINDOW_WIDTH << ") is " << std::hex << got[index]
              << ", not " << want[index];
        return where.str();
    }
    return "";
}

std::string describe(const std::vector<df::DrawnCell>& frame) {
    std::ostringstream text;
    for (const df::DrawnCell& cell : frame)
        text << "(" << cell.position.getX() << ", " << cell.position.getY() << ") '" << cell.character << "' "
             << static_cast<int>(cell.color) << "\n";
    return text.str();
}

class WindowDrawingChanges : public XvfbWindowTest {
protected:
    void SetUp() override {
        startOnXvfb("delvix-changed-");
        if (!started()) return;
        config.window_title = TITLE;
        config.window_width = WINDOW_WIDTH;
        config.window_height = WINDOW_HEIGHT;
        window = std::make_unique<df::priv::SfmlWindowBackend>();
        ASSERT_EQ(window->open(config), 0) << logText();
    }

    df::priv::SfmlWindowBackend& ours() { return static_cast<df::priv::SfmlWindowBackend&>(*window); }

    /// Opens the window again with cells of 15 x 30 pixels, where the font's glyphs lie inside
    /// their cells.
    void reopenWithWholePixelCells() { reopenWithGrid(40, 12); }

    void reopenWithGrid(int columns, int rows) {
        window->close();
        config.columns = columns;
        config.rows = rows;
        ASSERT_EQ(window->open(config), 0) << logText();
    }

    /// A second window like the first that draws every frame with the GL.
    std::unique_ptr<df::priv::SfmlWindowBackend> openGlWindow() {
        df::Config gl_config = config;
        gl_config.window_title = GL_TITLE;
        auto gl_window = std::make_unique<df::priv::SfmlWindowBackend>();
        if (gl_window->open(gl_config) != 0) return nullptr;
        gl_window->drawWithGlOnly(true);
        return gl_window;
    }
};

// How a test's random frames come and change.
enum class Frames {
    ANY,   // fractional places, overlaps, draws moved, added and taken away
    GRID,  // each draw on a whole cell of its own, changing only its character or colour
};

struct DrawnWays {
    int in_regions = 0;
    int whole = 0;
    int from_last = 0;  // frames whose quads were the last frame's with the changed cells'
    int composed = 0;   // frames laid on the CPU, past the GL
    int composed_in_regions = 0;
};

// Presents `sequences` random sequences of frames and checks, after every frame drawn, that the
// picture kept and the one shown are a whole redraw's, pixel for pixel: the window's own, or
// `by_the_gl`'s, a window that draws every frame with the GL.
DrawnWays checkAgainstWholeRedraws(df::Backend& window, df::priv::SfmlWindowBackend& ours, const df::Config& config,
                                   Frames kind, unsigned int seed, df::priv::SfmlWindowBackend* by_the_gl = nullptr,
                                   int sequences = SEQUENCES) {
    DrawnWays ways;
    ScreenReader screen;
    EXPECT_TRUE(screen.found()) << "the window is not on the X server";
    if (!screen.found()) return ways;
    if (by_the_gl) screen.raise();
    FrameMaker maker(seed);
    for (int sequence = 0; sequence < sequences; ++sequence) {
        std::vector<df::DrawnCell> frame =
            kind == Frames::ANY ? maker.anyFrame() : maker.anyGridFrame(config.columns, config.rows);
        df::Color background = maker.pick(4) == 0 ? maker.anyColour() : df::BLACK;
        std::vector<df::DrawnCell> last;
        window.present(frame, background);
        for (int step = 1; step < FRAMES_PER_SEQUENCE; ++step) {
            last = frame;
            if (kind == Frames::ANY)
                maker.change(frame);
            else
                maker.changeLooks(frame);
            if (maker.pick(12) == 0) background = maker.anyColour();
            window.present(frame, background);
            const df::priv::WindowFrameStats stats = ours.getStats();
            if (!stats.redrawn) continue;
            (stats.whole ? ways.whole : ways.in_regions) += 1;
            ways.from_last += stats.from_last ? 1 : 0;
            ways.composed += stats.composed ? 1 : 0;
            ways.composed_in_regions += stats.composed && !stats.whole ? 1 : 0;
            EXPECT_LE(stats.draw_calls, 2);
            const std::vector<std::uint32_t> kept = pictureOf(ours);
            std::vector<std::uint32_t> shown;
            EXPECT_TRUE(screen.read(shown));
            df::priv::SfmlWindowBackend& redrawn = by_the_gl ? *by_the_gl : ours;
            redrawn.redrawWholeNextFrame();
            redrawn.present(frame, background);
            EXPECT_TRUE(redrawn.getStats().whole);
            EXPECT_FALSE(redrawn.getStats().from_last);
            const std::vector<std::uint32_t> whole = pictureOf(redrawn);
            EXPECT_FALSE(whole.empty());
            const std::string kept_fault = firstDifference(kept, whole);
            const std::string shown_fault = firstDifference(shown, whole);
            EXPECT_TRUE(kept_fault.empty() && shown_fault.empty())
                << "sequence " << sequence << ", frame " << step << " (" << stats.regions << " regions): kept "
                << kept_fault << "; shown " << shown_fault << "\nbefore:\n"
                << describe(last) << "after:\n"
                << describe(frame);
            if (!kept_fault.empty() || !shown_fault.empty() || whole.empty()) return ways;
        }
    }
    return ways;
}

TEST_F(WindowDrawingChanges, EveryFrameLooksExactlyAsAWholeRedrawOfIt) {
    if (!ours().keepsPicture()) GTEST_SKIP() << "this GL cannot show part of the window";
    ours().drawWithGlOnly(true);
    const DrawnWays ways = checkAgainstWholeRedraws(*window, ours(), config, Frames::ANY, 20261231);
    // The random changes took both ways, mostly the kept picture's.
    EXPECT_GT(ways.in_regions, SEQUENCES * 2);
    EXPECT_GT(ways.whole, SEQUENCES / 10);
}

TEST_F(WindowDrawingChanges, AGridFrameBuiltFromTheLastLooksExactlyAsAWholeRedrawOfIt) {
    ASSERT_NO_FATAL_FAILURE(reopenWithWholePixelCells());
    if (!ours().keepsPicture()) GTEST_SKIP() << "this GL cannot show part of the window";
    ours().drawWithGlOnly(true);
    const DrawnWays ways = checkAgainstWholeRedraws(*window, ours(), config, Frames::GRID, 27);
    // Most changes keep a glyph shown or blank, and the frame is then built from the last.
    EXPECT_GT(ways.from_last, SEQUENCES * 2);
    EXPECT_GT(ways.in_regions, SEQUENCES * 2);
}

struct ComposedCase {
    const char* name;
    Frames kind;
    int columns;  // of the 600 x 360 window
    int rows;
    unsigned int seed;
    int least_composed;  // frames of the COMPOSED_SEQUENCES * (FRAMES_PER_SEQUENCE - 1) laid on the CPU
};

// Each case draws every frame twice, once by the GL: half as many sequences take as long as the
// other tests'.
constexpr int COMPOSED_SEQUENCES = SEQUENCES / 2;

// Past a software GL the window lays the frames it can itself: whole or in the regions that
// changed, the picture it keeps and the one on screen are, after every frame, pixel for pixel
// what the GL draws for that frame, and so are those it leaves to the GL, before and after.
TEST_F(WindowDrawingChanges, AComposedFrameLooksExactlyAsTheGlDrawsIt) {
    if (!ours().composesFrames()) GTEST_SKIP() << "this GL is no software one, or the X server shares no memory";
    const ComposedCase cases[] = {
        // Cell edges on and halfway between pixels: patches with edges on pixel centres go to the GL.
        {"cells of 7.5 x 15 pixels", Frames::ANY, 80, 24, 5, COMPOSED_SEQUENCES / 3},
        // Cell edges everywhere between pixels.
        {"cells of 12.77 x 15 pixels", Frames::ANY, 47, 24, 6, COMPOSED_SEQUENCES * 2},
        {"a grid of 15 x 30 pixel cells", Frames::GRID, 40, 12, 8, COMPOSED_SEQUENCES * 3},
    };
    for (const ComposedCase& composed_case : cases) {
        ASSERT_NO_FATAL_FAILURE(reopenWithGrid(composed_case.columns, composed_case.rows));
        ASSERT_TRUE(ours().composesFrames());
        std::unique_ptr<df::priv::SfmlWindowBackend> gl_window = openGlWindow();
        ASSERT_TRUE(gl_window) << logText();
        const DrawnWays ways = checkAgainstWholeRedraws(*window, ours(), config, composed_case.kind, composed_case.seed,
                                                        gl_window.get(), COMPOSED_SEQUENCES);
        gl_window->close();
        // Frames were laid on the CPU, mostly in regions; the rest, on other backgrounds or with
        // edges in doubt, by the GL in between.
        EXPECT_GT(ways.composed, composed_case.least_composed) << composed_case.name;
        EXPECT_GT(ways.composed_in_regions, ways.composed / 2) << composed_case.name;
        EXPECT_GT(ways.whole + ways.in_regions - ways.composed, COMPOSED_SEQUENCES / 10) << composed_case.name;
    }
}

// What the X server shows once it has done everything the window sent it: pixels put past the
// GL are sent on the window's own connection, not waited for.
std::vector<std::uint32_t> shownAfterAll(ScreenReader& screen) {
    XSync(glXGetCurrentDisplay(), False);
    std::vector<std::uint32_t> shown;
    EXPECT_TRUE(screen.read(shown));
    return shown;
}

struct LoopCase {
    const char* name;
    Frames kind;
    unsigned int seed;
};

// Loops of three frames, each a small change of the last (an animation's), shown round and round:
// seen once, then kept the second time round, from the third the changes are put on screen from
// their pixels, and every picture
// shown is the whole redraw's of its frame, and so is the picture kept. The first frame after a
// loop, drawn again, is too, on screen and in the picture kept.
TEST_F(WindowDrawingChanges, ALoopShownAgainFromItsPixelsLooksExactlyAsWholeRedrawsOfIt) {
    ASSERT_NO_FATAL_FAILURE(reopenWithWholePixelCells());
    if (!ours().keepsPicture()) GTEST_SKIP() << "this GL cannot show part of the window";
    // Composed frames cost little enough that the window keeps no changes' pixels beside them.
    ours().drawWithGlOnly(true);
    ScreenReader screen;
    ASSERT_TRUE(screen.found()) << "the window is not on the X server";
    constexpr int LOOPS = 40;
    constexpr int FRAMES_IN_LOOP = 3;
    constexpr int TIMES_ROUND = 4;
    const LoopCase cases[] = {{"any draws", Frames::ANY, 7}, {"a grid", Frames::GRID, 11}};
    for (const LoopCase& loop_case : cases) {
        FrameMaker maker(loop_case.seed);
        int repeated = 0;
        for (int loop = 0; loop < LOOPS; ++loop) {
            std::vector<std::vector<df::DrawnCell>> frames;
            frames.push_back(loop_case.kind == Frames::ANY ? maker.anyFrame()
                                                           : maker.anyGridFrame(config.columns, config.rows));
            const auto changed = [&](std::vector<df::DrawnCell> frame) {
                if (loop_case.kind == Frames::ANY)
                    maker.change(frame);
                else
                    maker.changeLooks(frame);
                return frame;
            };
            while (frames.size() < FRAMES_IN_LOOP) frames.push_back(changed(frames.back()));
            const df::Color background = maker.pick(3) == 0 ? maker.anyColour() : df::BLACK;
            std::vector<std::vector<std::uint32_t>> wholes;
            for (const std::vector<df::DrawnCell>& frame : frames) {
                ours().redrawWholeNextFrame();
                window->present(frame, background);
                wholes.push_back(shownAfterAll(screen));
            }
            for (int round = 0; round < TIMES_ROUND; ++round) {
                for (size_t index = 0; index < frames.size(); ++index) {
                    window->present(frames[index], background);
                    const df::priv::WindowFrameStats stats = ours().getStats();
                    if (stats.repeated) {
                        ++repeated;
                        EXPECT_EQ(stats.draw_calls, 0);
                    }
                    const std::string fault = firstDifference(shownAfterAll(screen), wholes[index]);
                    ASSERT_TRUE(fault.empty())
                        << loop_case.name << ", loop " << loop << ", round " << round << ", frame " << index
                        << (stats.repeated ? " (from its pixels)" : " (drawn)") << ": " << fault << "\n"
                        << describe(frames[index]);
                }
            }
            if (loop % 2 == 1) {
                // The picture kept, read while the last frame came from its pixels.
                const std::string fault = firstDifference(pictureOf(ours()), wholes.back());
                ASSERT_TRUE(fault.empty()) << loop_case.name << ", loop " << loop << ", kept: " << fault;
            }
            // Onwards from the loop, on every other loop with the back buffer behind the screen.
            const std::vector<df::DrawnCell> next = changed(frames.back());
            window->present(next, background);
            EXPECT_FALSE(ours().getStats().repeated);
            const std::vector<std::uint32_t> shown = shownAfterAll(screen);
            const std::vector<std::uint32_t> kept = pictureOf(ours());
            ours().redrawWholeNextFrame();
            window->present(next, background);
            const std::vector<std::uint32_t> whole = pictureOf(ours());
            const std::string shown_fault = firstDifference(shown, whole);
            const std::string kept_fault = firstDifference(kept, whole);
            ASSERT_TRUE(shown_fault.empty() && kept_fault.empty())
                << loop_case.name << ", loop " << loop << ", after it: shown " << shown_fault << "; kept " << kept_fault
                << "\n"
                << describe(next);
        }
        // Many loops' changes are small enough to keep (a draw moved across the window is not),
        // and each kept one comes round twice more.
        EXPECT_GT(repeated, LOOPS) << loop_case.name;
    }
}

}  // namespace
