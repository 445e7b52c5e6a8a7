// The X server going away under the game: one line says so, the recording keeps every whole frame
// with its end line, and the game ends with status 1.
#include <chrono>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "df/RecordingFile.h"
#include "support/GameRun.h"
#include "support/XvfbServer.h"

namespace {

using std::chrono::seconds;

TEST(DisplayLost, TheGameSaysSoKeepsItsRecordingAndEndsWithStatusOne) {
    if (!XvfbServer::installed()) GTEST_SKIP() << "no Xvfb";
    // A server of this test's own, as it is taken away.
    XvfbServer server;
    std::string why;
    ASSERT_TRUE(server.start("1024x768x24", why)) << why;
    GameRun game("display-lost", "");
    const std::string recording = game.path("run.rec");
    game.addSetting("record_file = " + recording);
    ASSERT_TRUE(game.startInWindow(server.display(), why)) << why;
    ASSERT_TRUE(game.waitFor([&] { return recordsFrame(recording, 5); }, seconds(60)))
        << game.process().describeEnd() << "\n"
        << game.logText();

    const std::string display = server.display();
    server.stop();
    ASSERT_TRUE(game.waitForExit(seconds(60))) << "the game went on without its display";
    EXPECT_EQ(game.process().exitStatus(), 1) << game.process().describeEnd() << "\n" << game.errorText();
    const std::string line = "DisplayManager: Error! The X display '" + display + "' went away; the game ends.\n";
    EXPECT_EQ(countOf(game.logText(), line), 1) << game.logText();
    EXPECT_EQ(countOf(game.errorText(), line), 1) << game.errorText();

    df::RecordingFile recorded;
    const df::Result loaded = df::RecordingFile::load(recording, recorded);
    EXPECT_TRUE(loaded) << loaded.reason();
    EXPECT_FALSE(recorded.cut_short) << "the recording has no end line";
}

}  // namespace
