// Replays in a child process: the real game on the committed recordings, and stand-in games that
// show the limits and the isolation the replay runs under.
#include "Verifier.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/TestFiles.h"

namespace {

std::string readRecording(const std::string& name) {
    std::ifstream file(std::string(DELVIX_REPLAYS_DIR) + "/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class VerifierTest : public ::testing::Test {
protected:
    // A stand-in for the game: a shell script.
    std::string standIn(const std::string& script) {
        const std::string path = files.write("game.sh", "#!/bin/sh\n" + script);
        chmod(path.c_str(), 0755);
        return path;
    }

    TestFiles files;
};

TEST_F(VerifierTest, TheGamesReplayGivesTheResultItPrinted) {
    const Verifier verifier(DELVIX_GAME_PROGRAM, files.path(""));
    const Verification death = verifier.verify(readRecording("death-and-second-run.rec"));
    ASSERT_TRUE(death.accepted) << death.reason;
    // The first run of the recording: "You died — 5 coins; 26 time survived; 1 max level reached."
    EXPECT_EQ(death.result.coins, 5);
    EXPECT_EQ(death.result.time_survived, 26);
    EXPECT_EQ(death.result.max_level, 1);

    // This recording replays without a mismatch but finishes no run, so there is no result to take
    // and it is refused all the same.
    const Verification no_death = verifier.verify(readRecording("level-exits.rec"));
    EXPECT_FALSE(no_death.accepted);
    EXPECT_EQ(no_death.reason, "the recording holds no finished run (the game printed no end-of-run line)");
}

TEST_F(VerifierTest, AChecksumThatDoesNotHoldRefusesTheRecording) {
    std::string forged = readRecording("death-and-second-run.rec");
    const std::size_t line = forged.find("\n400 sum ");
    ASSERT_NE(line, std::string::npos);
    // The text searched for is 9 characters long, so line + 9 is the first digit of the checksum.
    // A 0 becomes 1 and anything else becomes 0, so the digit is sure to change.
    forged[line + 9] = forged[line + 9] == '0' ? '1' : '0';
    const Verification verdict = Verifier(DELVIX_GAME_PROGRAM, files.path("")).verify(forged);
    EXPECT_FALSE(verdict.accepted);
    EXPECT_EQ(verdict.reason.rfind("the recording does not replay: the world differs at frame 400: recorded ", 0), 0u)
        << verdict.reason;
}

// The board refuses a cut recording before any replay; the game's own status for one stands behind.
TEST_F(VerifierTest, ARecordingCutShortIsRefusedByTheReplaysStatus) {
    const std::string whole = readRecording("death-and-second-run.rec");
    // The + 1 keeps the newline before frame 700's line, so the text stops after a whole line: the
    // end is missing, not part of a line.
    const Verification verdict =
        Verifier(DELVIX_GAME_PROGRAM, files.path("")).verify(whole.substr(0, whole.find("\n700 sum ") + 1));
    EXPECT_FALSE(verdict.accepted);
    EXPECT_EQ(verdict.reason, "not a whole recording: it was cut short, and the replay ended at its cut");
}

TEST_F(VerifierTest, AReplayRunsInAFolderOfItsOwnUnderLimitsWithoutTheServersEnvironment) {
    setenv("DELVIX_BOARD_SECRET", "hunter2", 1);
    // Each check that fails exits before the end-of-run line is printed, so an accepted verdict
    // means that all of them held. No limits are passed, so 64 open files and 30 seconds of
    // processor time are the defaults.
    const std::string game = standIn(
        "[ -f run.rec ] && [ -f df-config.txt ] || exit 3\n"
        "grep -q '^frame_time = 0$' df-config.txt && grep -q '^display = headless$' df-config.txt || exit 4\n"
        "[ -z \"$DELVIX_BOARD_SECRET\" ] || exit 5\n"
        "[ \"$(ulimit -n)\" = 64 ] && [ \"$(ulimit -t)\" = 30 ] || exit 6\n"
        "echo 'You died \xe2\x80\x94 1 coins; 2 time survived; 3 max level reached.'\n");
    const Verification verdict = Verifier(game, files.path("")).verify("df-recording version 1 seed 1\n");
    // Unset before the assertion, which returns at once on failure and would leave the variable to
    // later tests.
    unsetenv("DELVIX_BOARD_SECRET");
    ASSERT_TRUE(verdict.accepted) << verdict.reason;
    EXPECT_EQ(verdict.result.max_level, 3);
}

TEST_F(VerifierTest, AReplayHasNoNetwork) {
    std::string why;
    if (!Verifier::canIsolateNetwork(why)) GTEST_SKIP() << why;
    // Only the loopback interface (down) is left in a namespace of its own.
    const std::string game = standIn(
        "[ \"$(tail -n +3 /proc/net/dev | grep -cv '^ *lo:')\" = 0 ] || exit 3\n"
        "echo 'You died \xe2\x80\x94 1 coins; 2 time survived; 3 max level reached.'\n");
    // The script skips the two heading lines of /proc/net/dev and counts the interfaces other than
    // lo, which must be 0. It reads no recording, so an empty one will do.
    const Verification verdict = Verifier(game, files.path("")).verify("");
    EXPECT_TRUE(verdict.accepted) << verdict.reason;
}

TEST_F(VerifierTest, AReplayThatRunsTooLongIsKilledAndRefused) {
    ReplayLimits short_limits;
    // One second of processor time against 20 seconds of wall time, so the busy loop runs into the
    // first.
    short_limits.cpu_seconds = 1;
    short_limits.wall_time = std::chrono::seconds(20);
    const Verification spinning = Verifier(standIn("while :; do :; done\n"), files.path(""), short_limits).verify("");
    EXPECT_FALSE(spinning.accepted);
    EXPECT_EQ(spinning.reason, "the replay took longer than a run may");

    short_limits.wall_time = std::chrono::milliseconds(300);
    // Sleeping uses almost no processor time, so here the wall clock has to end it. With exec the
    // sleep replaces the shell, so the kill meets the sleep itself.
    const Verification sleeping = Verifier(standIn("exec sleep 60\n"), files.path(""), short_limits).verify("");
    EXPECT_FALSE(sleeping.accepted);
    EXPECT_EQ(sleeping.reason, "the replay took longer than a run may");
}

TEST_F(VerifierTest, TheReplaysFolderIsGoneAfterwards) {
    // A folder apart from the fixture's other files, so that being empty at the end speaks only of
    // what the replay left, here after a refused recording.
    const std::string work = files.path("work");
    std::filesystem::create_directories(work);
    Verifier(DELVIX_GAME_PROGRAM, work).verify(readRecording("level-exits.rec"));
    EXPECT_TRUE(std::filesystem::is_empty(work));
}

}  // namespace
