// A run whose recording never got its end line, the two common ways: the game killed outright
// (kill -9, a power cut) and a file that could take no more (a full disk; here the file size limit
// of the process). The real game records, is cut off, and the real game replays what is left: it
// plays, checked frame by frame, to the last whole frame, and says so on standard error and in
// the log, with a status of its own.
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "df/GameManager.h"
#include "support/GameRun.h"

namespace {

using std::chrono::seconds;

// Whether `line` is a whole checksum line, "<frame> sum <16 hex digits>"; its frame in `frame`.
// (Read by hand: GCC 12's <regex> does not build warning-free under the sanitizers.)
bool checksumLine(const std::string& line, int& frame) {
    const size_t digits = line.find_first_not_of("0123456789");
    const std::string mark = " sum ";
    if (digits == 0 || digits == std::string::npos || line.compare(digits, mark.size(), mark) != 0) return false;
    const std::string sum = line.substr(digits + mark.size());
    if (sum.size() != 16 || sum.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
    frame = std::stoi(line.substr(0, digits));
    return true;
}

// The last frame whose checksum line the recording holds whole, or -1.
int lastWholeFrame(const std::string& recording) {
    int last = -1;
    size_t start = 0;
    // Only lines with their line end count.
    for (size_t end = recording.find('\n'); end != std::string::npos;
         start = end + 1, end = recording.find('\n', start)) {
        int frame = -1;
        if (checksumLine(recording.substr(start, end - start), frame)) last = frame;
    }
    return last;
}

/// The real game, headless, on its title screen, recording itself.
class CutRecording : public ::testing::Test {
protected:
    void startRecording(const std::string& frame_time) {
        game.addSetting("frame_time = " + frame_time);
        game.addSetting("record_file = " + recording());
        std::string why;
        ASSERT_TRUE(game.start({{"ALSOFT_DRIVERS", "null"}}, why)) << why;
        ASSERT_TRUE(game.waitFor([this] { return recordsFrame(recording(), 5); }, seconds(60)))
            << game.process().describeEnd() << "\n"
            << game.logText();
    }

    std::string recording() const { return game.path("run.rec"); }

    /// Replays what the recording holds: it must play to its last whole frame and end there.
    void expectReplayToTheCut() {
        const std::string text = readFileText(recording());
        ASSERT_EQ(text.find("\nend "), std::string::npos) << "the recording is whole; nothing was cut";
        const int last_frame = lastWholeFrame(text);
        ASSERT_GE(last_frame, 5) << text;

        GameRun replay("cut-replay", "display = headless\nframe_time = 0\nreplay_file = " + recording() + "\n");
        std::string why;
        ASSERT_TRUE(replay.start({{"ALSOFT_DRIVERS", "null"}}, why)) << why;
        ASSERT_TRUE(replay.waitForExit(seconds(120))) << "the replay kept running";
        EXPECT_EQ(replay.process().exitStatus(), df::GameManager::CUT_REPLAY_STATUS)
            << replay.process().describeEnd() << "\n"
            << replay.logText();
        const std::string line = "Replay: " + recording() + " was cut short after frame " + std::to_string(last_frame) +
                                 "; the replay ends there\n";
        EXPECT_EQ(replay.errorText(), line);
        const std::string log = replay.logText();
        EXPECT_EQ(countOf(log, line), 1) << log;
        EXPECT_EQ(countOf(log, "Replay: "), 1) << "every frame before the cut matched:\n" << log;
        EXPECT_EQ(countOf(log, "GameManager::shutDown(): Stopped after " + std::to_string(last_frame + 1) + " frames"),
                  1)
            << log;
    }

    GameRun game{"cut-recording", "display = headless\n"};
};

TEST_F(CutRecording, AGameKilledOutrightReplaysToItsLastWholeFrame) {
    startRecording("10");
    ASSERT_TRUE(game.process().sendSignal(SIGKILL));
    ASSERT_TRUE(game.waitForExit(seconds(60)));
    expectReplayToTheCut();
}

// The limit cuts the file at a byte that falls anywhere, most often inside a line.
TEST_F(CutRecording, ARecordingWhoseFileFilledUpReplaysToItsLastWholeFrame) {
    // Past the limit a write fails instead of ending the game; the game inherits the ignored signal.
    const auto default_action = std::signal(SIGXFSZ, SIG_IGN);
    startRecording("5");
    std::signal(SIGXFSZ, default_action);
    // The recording grows by a frame's line every few milliseconds, the log hardly at all: once the
    // recording is well past the log, a limit a little above it stops the recording alone.
    ASSERT_TRUE(
        game.waitFor([this] { return readFileText(recording()).size() > game.logText().size() + 3000; }, seconds(60)))
        << game.logText();
    const rlimit limit{readFileText(recording()).size() + 500, RLIM_INFINITY};
    ASSERT_EQ(prlimit(game.process().pid(), RLIMIT_FSIZE, &limit, nullptr), 0);
    ASSERT_TRUE(game.waitFor([this] { return countOf(game.logText(), "Recorder: writing ") == 1; }, seconds(60)))
        << game.logText();
    // The run goes on without its recording; stopped, it shuts down as ever.
    ASSERT_TRUE(game.process().sendSignal(SIGTERM));
    ASSERT_TRUE(game.waitForExit(seconds(60)));
    EXPECT_EQ(game.process().endSignal(), SIGTERM) << game.process().describeEnd();
    EXPECT_EQ(readFileText(recording()).size(), limit.rlim_cur);
    expectReplayToTheCut();
}

}  // namespace
