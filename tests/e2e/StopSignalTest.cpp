// A run stopped from outside (Ctrl+C, SIGTERM, Ctrl+\, a closed terminal's SIGHUP) ends as a run
// stopped by Q: the recording is whole and plays back, the log is complete; then the process ends
// by the signal, so whoever sent it sees what happened. A second deliberate stop ends the game at
// once; hang-ups never do.
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "df/RecordingFile.h"
#include "df/StopSignals.h"
#include "support/GameRun.h"

namespace {

using std::chrono::seconds;

const char* const SHUT_DOWN_LINE = "GameManager::shutDown(): Stopped after ";

/// The real game, headless, on its title screen, recording itself.
class RecordingGame {
public:
    explicit RecordingGame(const std::string& name) : game(name, "display = headless\n") {
        game.addSetting("record_file = " + recording());
    }
    std::string recording() const { return game.path("run.rec"); }

    /// Starts it and waits until some frames are recorded.
    void start() {
        // A game ended by SIGQUIT would leave a core file behind.
        rlimit core{};
        getrlimit(RLIMIT_CORE, &core);
        core.rlim_cur = 0;
        setrlimit(RLIMIT_CORE, &core);
        std::string why;
        ASSERT_TRUE(game.start({{"ALSOFT_DRIVERS", "null"}}, why)) << why;
        ASSERT_TRUE(game.waitFor([this] { return recordsFrame(recording(), 5); }, seconds(60)))
            << game.process().describeEnd() << "\n"
            << game.logText();
    }

    GameRun game;
};

class StopSignalTest : public ::testing::TestWithParam<int> {};

/// The run ended by `signal_number` after a shut-down, its log complete and its recording whole:
/// the real game plays it back to its end.
void expectShutDownAndAWholeRecording(RecordingGame& run, int signal_number) {
    const std::string name = df::StopSignals::name(signal_number);
    ASSERT_TRUE(run.game.waitForExit(seconds(60))) << "the game went on after " << name;
    EXPECT_EQ(run.game.process().endSignal(), signal_number) << run.game.process().describeEnd();

    const std::string log = run.game.logText();
    EXPECT_EQ(countOf(log, "GameManager: " + name + " received; the game ends after frame "), 1) << log;
    EXPECT_EQ(countOf(log, " received; the game ends after frame "), 1) << log;
    const size_t last_line = log.rfind('\n', log.size() - 2);
    EXPECT_EQ(log.compare(last_line + 1, std::string(SHUT_DOWN_LINE).size(), SHUT_DOWN_LINE), 0)
        << "the shut-down should write the log's last line:\n"
        << log;

    df::RecordingFile recording;
    const df::Result loaded = df::RecordingFile::load(run.recording(), recording);
    ASSERT_TRUE(loaded) << loaded.reason();
    EXPECT_FALSE(recording.cut_short) << "the recording has no end line";
    const int frames = recording.getFrameCount();
    EXPECT_EQ(countOf(log, SHUT_DOWN_LINE + std::to_string(frames) + " frames"), 1)
        << "every frame the game ran is in the recording:\n"
        << log;

    GameRun replay("replay-of-" + name, "display = headless\nframe_time = 0\nreplay_file = " + run.recording() + "\n");
    std::string why;
    ASSERT_TRUE(replay.start({{"ALSOFT_DRIVERS", "null"}}, why)) << why;
    ASSERT_TRUE(replay.waitForExit(seconds(120))) << "the replay kept running";
    EXPECT_EQ(replay.process().exitStatus(), 0) << replay.process().describeEnd() << "\n" << replay.logText();
    EXPECT_EQ(countOf(replay.logText(), "GameManager: Replay of " + run.recording() + " finished after " +
                                            std::to_string(frames) + " frames"),
              1)
        << replay.logText();
}

TEST_P(StopSignalTest, TheGameShutsDownThenEndsByTheSignalAndItsRecordingPlaysBack) {
    const int signal_number = GetParam();
    RecordingGame run(std::string("stopped-by-") + df::StopSignals::name(signal_number));
    run.start();
    ASSERT_TRUE(run.game.process().sendSignal(signal_number));
    expectShutDownAndAWholeRecording(run, signal_number);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest, ::testing::Values(SIGINT, SIGTERM, SIGQUIT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(df::StopSignals::name(info.param)).substr(3);
                         });

TEST(StopSignal, ASecondSignalEndsTheGameAtOnce) {
    RecordingGame run("stopped-twice");
    run.start();
    ChildProcess& game = run.game.process();
    // Held stopped, the game receives both before it can run another line of its own.
    ASSERT_TRUE(game.sendSignal(SIGSTOP));
    ASSERT_TRUE(game.sendSignal(SIGINT));
    ASSERT_TRUE(game.sendSignal(SIGTERM));
    ASSERT_TRUE(game.sendSignal(SIGCONT));
    ASSERT_TRUE(run.game.waitForExit(seconds(60))) << "the game went on after two signals";
    const int ended_by = game.endSignal();
    EXPECT_TRUE(ended_by == SIGINT || ended_by == SIGTERM) << game.describeEnd();
    EXPECT_EQ(countOf(run.game.logText(), SHUT_DOWN_LINE), 0)
        << "the second signal should end the game before its shut-down:\n"
        << run.game.logText();
}

// A closed terminal: the shell passes on one SIGHUP and the kernel sends another. A burst of them,
// most arriving after the first was taken while the game shuts down, is still one shut-down.
TEST(StopSignal, ManyHangUpsAreOneShutDown) {
    RecordingGame run("hung-up");
    run.start();
    ChildProcess& game = run.game.process();
    ASSERT_TRUE(game.sendSignal(SIGHUP));
    // Those that find the game gone are not sent.
    for (int more = 0; more < 20; ++more) game.sendSignal(SIGHUP);
    expectShutDownAndAWholeRecording(run, SIGHUP);
}

// Under nohup the game starts with SIGHUP ignored, and it stays so: only the SIGTERM counts.
TEST(StopSignal, AHangUpIgnoredAtStartStaysIgnored) {
    RecordingGame run("under-nohup");
    const auto found = std::signal(SIGHUP, SIG_IGN);  // the game inherits what its starter ignores
    run.start();
    std::signal(SIGHUP, found);
    ASSERT_TRUE(run.game.process().sendSignal(SIGHUP));
    ASSERT_TRUE(run.game.process().sendSignal(SIGTERM));
    expectShutDownAndAWholeRecording(run, SIGTERM);
}

}  // namespace
