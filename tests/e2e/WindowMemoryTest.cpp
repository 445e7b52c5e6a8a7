// Every window size and grid the settings take, at the corners of their ranges: the game opens its
// window, draws and ends without a crash, and never holds more than 300 MB. Two cells in a window
// of 16384 pixels a side once rendered glyphs of thousands of pixels and crashed at 6 GB; one cell
// in the default window took 1.25 GB.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GameRun.h"
#include "support/XvfbServer.h"

namespace {

// The most a game of any accepted size may hold, in kilobytes.
constexpr long MAX_PEAK_KB = 300 * 1024;

struct Corner {
    int window_width;
    int window_height;
    int columns;
    int rows;
};

std::vector<Corner> cornersOfTheRanges() {
    // The smallest and the largest each setting takes.
    const int pixels[] = {1, 16384};
    const int cells[] = {1, 1000};
    std::vector<Corner> corners;
    for (int width : pixels)
        for (int height : pixels)
            for (int columns : cells)
                for (int rows : cells) corners.push_back({width, height, columns, rows});
    // And the default window with the biggest cells.
    corners.push_back({1024, 768, 1, 1});
    return corners;
}

TEST(WindowMemory, EveryCornerOfTheWindowAndGridRangesPlaysInUnder300Megabytes) {
    if (!XvfbServer::installed()) GTEST_SKIP() << "no Xvfb";
    XvfbServer server;
    std::string why;
    ASSERT_TRUE(server.start("1280x1024x24", why)) << why;
    for (const Corner& c : cornersOfTheRanges()) {
        const std::string name = std::to_string(c.window_width) + "x" + std::to_string(c.window_height) + "-" +
                                 std::to_string(c.columns) + "x" + std::to_string(c.rows);
        SCOPED_TRACE(name);
        // The recording ends the game by itself: at its end, or at the first frame whose world
        // differs on this grid. Either way the window has been made and drawn in.
        GameRun game("window-memory-" + name,
                     "display = window\nframe_time = 0\nwindow_width = " + std::to_string(c.window_width) +
                         "\nwindow_height = " + std::to_string(c.window_height) +
                         "\ncolumns = " + std::to_string(c.columns) + "\nrows = " + std::to_string(c.rows) +
                         "\nreplay_file = " DELVIX_REPLAYS_DIR "/level-exits.rec\n");
        ASSERT_TRUE(game.startInWindow(server.display(), why)) << why;
        ASSERT_TRUE(game.waitForExit(std::chrono::seconds(120))) << "the game kept running";
        EXPECT_EQ(game.process().endSignal(), 0) << game.process().describeEnd() << "\n" << game.logText();
        EXPECT_LT(game.process().peakMemoryKb(), MAX_PEAK_KB) << game.logText();
        EXPECT_NE(game.logText().find("GameManager::startUp(): Started"), std::string::npos) << game.logText();
    }
}

}  // namespace
