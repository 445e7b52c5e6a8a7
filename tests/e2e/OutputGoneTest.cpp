// Standard output a pipe whose reader has gone (`delvix | head -0`, a closed `tee`): the end-of-run
// line cannot be written, and that is all. The game plays on, records and logs as ever.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/GameRun.h"
#include "support/TextFile.h"

namespace {

using std::chrono::seconds;

const std::string RECORDING = DELVIX_REPLAYS_DIR "/death-and-second-run.rec";

TEST(OutputGone, AnEndLineThatCannotBeWrittenGivesOneLogLineAndTheRunGoesOn) {
    // The run is a replay: it must end as recorded, and record itself again byte for byte.
    GameRun files("output-gone", "display = headless\nframe_time = 0\nreplay_file = " + RECORDING + "\n");
    files.addSetting("record_file = " + files.path("again.rec"));
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    close(ends[0]);  // the reader is gone before the game starts

    ChildLaunch launch;
    launch.arguments = {"./delvix"};
    launch.directory = DELVIX_RUN_DIR;
    launch.environment = {
        {"DRAGONFLY_CONFIG", files.path("df-config.txt")}, {"DRAGONFLY_LOG", std::nullopt}, {"ALSOFT_DRIVERS", "null"}};
    launch.output_fd = ends[1];
    launch.error_file = files.path("stderr.txt");
    ChildProcess game;
    std::string why;
    const bool started = game.start(launch, why);
    close(ends[1]);
    ASSERT_TRUE(started) << why;
    ASSERT_TRUE(game.waitForExit(seconds(120))) << files.logText();

    EXPECT_EQ(game.exitStatus(), 0) << game.describeEnd() << "\n" << files.logText();
    const std::string log = files.logText();
    EXPECT_EQ(countOf(log, "LevelManager: the end-of-run line could not be written to standard output (Broken pipe)\n"),
              1)
        << log;
    EXPECT_EQ(countOf(log, "==YOU DIED :("), 1) << "the log keeps the end of the run:\n" << log;
    EXPECT_EQ(countOf(log, "GameManager: Replay of " + RECORDING + " finished after 864 frames"), 1) << log;
    EXPECT_EQ(readFileText(files.path("again.rec")), readFileText(RECORDING));
    EXPECT_EQ(files.errorText(), "");
}

}  // namespace
