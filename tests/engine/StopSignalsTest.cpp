// The stop signals: the first is only noted, the end comes by the same signal after shut-down, and
// a second one ends the process at once, running the platforms' restore hooks first.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "df/StopSignals.h"

namespace {

class StopSignalsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // The engine's tests may have audio threads running; a forked copy of them would not.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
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

TEST_P(StopSignalsTest, ASecondSignalEndsAtOnceAfterTheRestoreHooks) {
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

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalsTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(df::StopSignals::name(info.param)).substr(3);
                         });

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
