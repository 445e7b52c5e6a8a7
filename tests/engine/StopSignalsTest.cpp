// The stop signals: the first is only noted, the end comes by the same signal after shut-down, and
// a second deliberate one ends the process at once, running the platforms' restore hooks first.
// Hang-ups are one event however many come; SIGPIPE ends nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>

#include "df/StopSignals.h"

namespace {

class StopSignalsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // The engine's tests may have audio threads running; a forked copy of them would not.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // A process ended by SIGQUIT would leave a core file in the build folder.
        rlimit core{};
        getrlimit(RLIMIT_CORE, &core);
        core.rlim_cur = 0;
        setrlimit(RLIMIT_CORE, &core);
    }
    void TearDown() override { df::StopSignals::uninstall(); }
};

void sayRestored() {
    const char text[] = "terminal restored\n";
    (void)!write(STDERR_FILENO, text, sizeof text - 1);
}

void sayRestoredAgain() {
    const char text[] = "and the cursor shown\n";
    (void)!write(STDERR_FILENO, text, sizeof text - 1);
}

TEST_P(StopSignalsTest, TheFirstSignalIsNotedAndTheProcessGoesOn) {
    df::StopSignals::install();
    EXPECT_EQ(df::StopSignals::caught(), 0);
    raise(GetParam());
    EXPECT_EQ(df::StopSignals::caught(), GetParam());
    df::StopSignals::install();
    EXPECT_EQ(df::StopSignals::caught(), 0) << "a new start forgets the last run's signal";
}

TEST_P(StopSignalsTest, EndIfCaughtEndsTheProcessByTheSameSignalAfterFlushingOutput) {
    const int signal_number = GetParam();
    EXPECT_EXIT(
        {
            // Buffered as standard output is when it goes to a file or a pipe.
            std::setvbuf(stderr, nullptr, _IOFBF, BUFSIZ);
            df::StopSignals::install();
            raise(signal_number);
            std::fprintf(stderr, "the end-of-run line, still in the buffer\n");
            df::StopSignals::endIfCaught();
            std::exit(0);
        },
        ::testing::KilledBySignal(signal_number), "^the end-of-run line, still in the buffer\n$");
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalsTest, ::testing::Values(SIGINT, SIGTERM, SIGQUIT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(df::StopSignals::name(info.param)).substr(3);
                         });

// The deliberate stops: Ctrl+C, SIGTERM, Ctrl+\.
class SecondStopTest : public StopSignalsTest {};

TEST_P(SecondStopTest, ASecondDeliberateStopEndsAtOnceAfterTheRestoreHooks) {
    const int signal_number = GetParam();
    EXPECT_EXIT(
        {
            df::StopSignals::install();
            df::StopSignals::addEmergencyRestore(sayRestored);
            df::StopSignals::addEmergencyRestore(sayRestoredAgain);
            raise(SIGINT);
            raise(signal_number);
            std::exit(0);  // never reached: the second signal ended the process
        },
        ::testing::KilledBySignal(signal_number), "terminal restored\nand the cursor shown\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, SecondStopTest, ::testing::Values(SIGINT, SIGTERM, SIGQUIT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(df::StopSignals::name(info.param)).substr(3);
                         });

// A closed terminal hangs up through the shell and again through the kernel: that is one event,
// before or after a deliberate stop, and only a second deliberate stop ends the process at once.
TEST(StopSignals, HangUpsAreOneEventHoweverManyCome) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            df::StopSignals::install();
            df::StopSignals::addEmergencyRestore(sayRestored);
            raise(SIGHUP);
            raise(SIGHUP);
            raise(SIGHUP);
            raise(SIGINT);  // the first deliberate stop: noted
            raise(SIGHUP);
            std::fprintf(stderr, "still running, stopped by %s\n", df::StopSignals::name(df::StopSignals::caught()));
            raise(SIGTERM);  // the second: at once
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "^still running, stopped by SIGHUP\nterminal restored\n$");
}

// nohup starts the game with SIGHUP ignored: the player asked for it to outlive the terminal.
TEST(StopSignals, AHangUpIgnoredAtStartStaysIgnored) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
    df::StopSignals::install();
    raise(SIGHUP);
    EXPECT_EQ(df::StopSignals::caught(), 0);
    df::StopSignals::install();  // a second start keeps it so
    raise(SIGHUP);
    EXPECT_EQ(df::StopSignals::caught(), 0);
    df::StopSignals::uninstall();
    struct sigaction after {};
    sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN) << "uninstall gave back what it did not take";
    sigaction(SIGHUP, &before, nullptr);
}

// `delvix | head -0`: the reader is gone before the first end-of-run line.
TEST(StopSignals, AWriteToAPipeWithoutReaderFailsInsteadOfEndingTheProcess) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    df::StopSignals::install();
    errno = 0;
    EXPECT_EQ(write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    close(ends[1]);
    df::StopSignals::uninstall();
    struct sigaction after {};
    sigaction(SIGPIPE, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL) << "SIGPIPE should have what it had before";
}

TEST(StopSignals, EndIfCaughtReturnsWhenNoSignalCame) {
    df::StopSignals::install();
    df::StopSignals::endIfCaught();
    df::StopSignals::uninstall();
    SUCCEED();
}

TEST(StopSignals, ARemovedHookDoesNotRunAndFreesItsSlot) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int slot = 0; slot < df::StopSignals::MAX_RESTORE_HOOKS; ++slot) {
        ASSERT_TRUE(df::StopSignals::addEmergencyRestore(sayRestoredAgain)) << slot;
    }
    EXPECT_FALSE(df::StopSignals::addEmergencyRestore(sayRestored)) << "every slot is taken";
    for (int slot = 0; slot < df::StopSignals::MAX_RESTORE_HOOKS; ++slot) {
        df::StopSignals::removeEmergencyRestore(sayRestoredAgain);
    }
    ASSERT_TRUE(df::StopSignals::addEmergencyRestore(sayRestored));
    EXPECT_EXIT(
        {
            df::StopSignals::install();
            raise(SIGTERM);
            raise(SIGTERM);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "^terminal restored\n$");
    df::StopSignals::removeEmergencyRestore(sayRestored);
}

}  // namespace
