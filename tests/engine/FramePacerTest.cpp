// Frame pacing driven by a clock the test moves by hand: deadlines, drift and resets are checked
// exactly, with no real sleeps.
#include <vector>

#include <gtest/gtest.h>

#include "df/FramePacer.h"

namespace {

using Clock = df::FramePacer::Clock;
using std::chrono::milliseconds;

/// A clock that only moves when told; a sleep moves it to the deadline plus a chosen oversleep.
class ManualClock {
public:
    Clock::time_point now() const { return m_now; }
    void sleepUntil(Clock::time_point deadline) {
        sleeps.push_back(deadline);
        if (deadline > m_now) m_now = deadline + oversleep;
    }
    void advance(milliseconds work) { m_now += work; }

    milliseconds oversleep{0};
    std::vector<Clock::time_point> sleeps;

private:
    Clock::time_point m_now{milliseconds(1000)};
};

class FramePacerTest : public ::testing::Test {
protected:
    df::FramePacer makePacer(int frame_time_ms) {
        return df::FramePacer(
            frame_time_ms, [this] { return clock.now(); },
            [this](Clock::time_point deadline) { clock.sleepUntil(deadline); });
    }

    ManualClock clock;
};

TEST_F(FramePacerTest, FramesStartOnWholeMultiplesOfTheFrameTime) {
    df::FramePacer pacer = makePacer(33);
    const Clock::time_point start = clock.now();
    pacer.start();
    const int work_ms[] = {5, 30, 0, 12, 32};
    for (int frame = 1; frame <= 5; ++frame) {
        clock.advance(milliseconds(work_ms[frame - 1]));
        pacer.waitForNextFrame();
        EXPECT_EQ(clock.now(), start + milliseconds(33 * frame)) << "frame " << frame;
    }
    EXPECT_EQ(pacer.getResets(), 0);
}

TEST_F(FramePacerTest, OversleepsDoNotAddUp) {
    df::FramePacer pacer = makePacer(33);
    const Clock::time_point start = clock.now();
    clock.oversleep = milliseconds(2);
    pacer.start();
    for (int frame = 1; frame <= 100; ++frame) {
        clock.advance(milliseconds(10));
        pacer.waitForNextFrame();
    }
    // Each sleep aims at the absolute deadline, so after 100 frames the beat is off by one
    // oversleep, not by a hundred.
    EXPECT_EQ(clock.sleeps.back(), start + milliseconds(33 * 100));
    EXPECT_EQ(clock.now(), start + milliseconds(33 * 100 + 2));
}

TEST_F(FramePacerTest, AFrameLateByLessThanAFrameIsTakenBackByTheNext) {
    df::FramePacer pacer = makePacer(33);
    const Clock::time_point start = clock.now();
    pacer.start();
    clock.advance(milliseconds(50));  // 17 ms past the first deadline
    pacer.waitForNextFrame();
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_EQ(pacer.getNextDeadline(), start + milliseconds(66));
    clock.advance(milliseconds(5));
    pacer.waitForNextFrame();
    EXPECT_EQ(clock.now(), start + milliseconds(66));
    EXPECT_EQ(pacer.getResets(), 0);
}

TEST_F(FramePacerTest, FallingMoreThanAFrameBehindRestartsTheBeatFromNow) {
    df::FramePacer pacer = makePacer(33);
    pacer.start();
    clock.advance(milliseconds(200));  // a long stall, several frames' worth
    pacer.waitForNextFrame();
    const Clock::time_point restart = clock.now();
    EXPECT_EQ(pacer.getResets(), 1);
    EXPECT_EQ(pacer.getNextDeadline(), restart + milliseconds(33));
    // No burst: the frames after the stall are full length again.
    for (int frame = 1; frame <= 3; ++frame) {
        clock.advance(milliseconds(1));
        pacer.waitForNextFrame();
        EXPECT_EQ(clock.now(), restart + milliseconds(33 * frame)) << "frame " << frame;
    }
    EXPECT_EQ(pacer.getResets(), 1);
}

TEST_F(FramePacerTest, FrameTimeZeroNeverSleeps) {
    const int frame_times[] = {0, -5};
    for (int frame_time : frame_times) {
        df::FramePacer pacer = makePacer(frame_time);
        pacer.start();
        for (int frame = 0; frame < 10; ++frame) pacer.waitForNextFrame();
        EXPECT_TRUE(clock.sleeps.empty()) << "frame time " << frame_time;
        EXPECT_EQ(pacer.getResets(), 0);
    }
}

// A replay watched faster beats faster from the moment it is told, and a frame time of 0 stays 0.
TEST_F(FramePacerTest, AChangedFrameTimeBeatsFromNow) {
    df::FramePacer pacer = makePacer(32);
    pacer.start();
    pacer.waitForNextFrame();
    const Clock::time_point told = clock.now();
    pacer.setFrameTime(milliseconds(8));
    EXPECT_EQ(pacer.getNextDeadline(), told + milliseconds(8));
    pacer.waitForNextFrame();
    pacer.waitForNextFrame();
    EXPECT_EQ(clock.now(), told + milliseconds(16));

    df::FramePacer unpaced = makePacer(0);
    unpaced.start();
    unpaced.setFrameTime(milliseconds(8));
    const size_t sleeps = clock.sleeps.size();
    unpaced.waitForNextFrame();
    EXPECT_EQ(clock.sleeps.size(), sleeps);
}

}  // namespace
