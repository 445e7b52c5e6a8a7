// The terminal display hears a resize beside ncurses: ncurses's own handler still runs for every
// resize, each resize is told once, and with no handler to follow nothing is listened to.
#include <csignal>

#include <gtest/gtest.h>

#include "platform/terminal/ResizeSignal.h"

namespace {

volatile std::sig_atomic_t heard_by_first_handler = 0;

void firstHandler(int) { heard_by_first_handler = heard_by_first_handler + 1; }

// Puts `handler` on the resize signal for the test and the signal's action back after it.
class ResizeSignalTest : public ::testing::Test {
protected:
    void setHandler(void (*handler)(int)) {
        struct sigaction action {};
        action.sa_handler = handler;
        ASSERT_EQ(sigaction(SIGWINCH, &action, nullptr), 0);
    }
    void SetUp() override {
        ASSERT_EQ(sigaction(SIGWINCH, nullptr, &m_found), 0);
        heard_by_first_handler = 0;
    }
    void TearDown() override {
        df::priv::stopListeningForResize();
        sigaction(SIGWINCH, &m_found, nullptr);
    }

private:
    struct sigaction m_found {};
};

TEST_F(ResizeSignalTest, EveryResizeIsToldOnceAndStillReachesTheHandlerFound) {
    setHandler(firstHandler);
    ASSERT_TRUE(df::priv::listenForResize());
    // What came before listening is not known, so the first question says yes.
    EXPECT_TRUE(df::priv::takeResize());
    EXPECT_FALSE(df::priv::takeResize());

    std::raise(SIGWINCH);
    EXPECT_EQ(heard_by_first_handler, 1);
    EXPECT_TRUE(df::priv::takeResize());
    EXPECT_FALSE(df::priv::takeResize());

    std::raise(SIGWINCH);
    std::raise(SIGWINCH);
    EXPECT_EQ(heard_by_first_handler, 3);
    EXPECT_TRUE(df::priv::takeResize());
    EXPECT_FALSE(df::priv::takeResize());

    // Stopped, the handler found is the signal's own again.
    df::priv::stopListeningForResize();
    struct sigaction now {};
    ASSERT_EQ(sigaction(SIGWINCH, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, &firstHandler);
    std::raise(SIGWINCH);
    EXPECT_EQ(heard_by_first_handler, 4);
    EXPECT_FALSE(df::priv::takeResize());
}

TEST_F(ResizeSignalTest, NoHandlerToFollowListensToNothing) {
    for (void (*handler)(int) : {SIG_DFL, SIG_IGN}) {
        setHandler(handler);
        EXPECT_FALSE(df::priv::listenForResize());
        struct sigaction now {};
        ASSERT_EQ(sigaction(SIGWINCH, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, handler);
    }
}

}  // namespace
