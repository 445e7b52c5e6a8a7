#include <gtest/gtest.h>

#include <vector>

#include "df/Backend.h"
#include "df/FrameSkip.h"

namespace {

// A backend that only notes what it is handed.
class NotingBackend : public df::Backend {
public:
    int open(const df::Config&) override { return 0; }
    void close() override {}
    void present(const std::vector<df::DrawnCell>&, df::Color) override {
        ++drawn;
        lost = false;
    }
    void presentUnchanged() override { ++unchanged; }
    bool pictureLost() const override { return lost; }
    void pollEvents(int, std::vector<df::WindowEvent>&) override {}

    int drawn = 0;
    int unchanged = 0;
    bool lost = false;
};

const std::vector<df::DrawnCell> FRAME = {{{3.f, 2.f}, 'p', df::MAGENTA}, {{4.f, 2.f}, 'c', df::YELLOW}};

// Every display skips alike: what differs is drawn, what does not is only noted, until the
// picture on screen is lost.
TEST(FrameSkipTest, AFrameEqualToTheOneOnScreenIsDrawnAgainOnlyOnceThePictureIsLost) {
    NotingBackend backend;
    df::FrameSkip skip;
    EXPECT_TRUE(skip.show(backend, {}, df::BLACK)) << "a display just opened shows nothing yet";
    EXPECT_FALSE(skip.show(backend, {}, df::BLACK));
    EXPECT_TRUE(skip.show(backend, FRAME, df::BLACK));
    EXPECT_FALSE(skip.show(backend, FRAME, df::BLACK));
    std::vector<df::DrawnCell> moved = FRAME;
    moved[1].position = {4.5f, 2.f};  // any difference is drawn, a fractional place too
    EXPECT_TRUE(skip.show(backend, moved, df::BLACK));
    EXPECT_TRUE(skip.show(backend, moved, df::BLUE)) << "so is a new background";
    backend.lost = true;  // a resize, an expose, F12
    EXPECT_TRUE(skip.show(backend, moved, df::BLUE));
    EXPECT_FALSE(skip.show(backend, moved, df::BLUE)) << "one loss, one drawing";
    EXPECT_EQ(backend.drawn, 5);
    EXPECT_EQ(backend.unchanged, 3);
}

TEST(FrameSkipTest, WithRedrawUnchangedEveryFrameIsDrawn) {
    NotingBackend backend;
    df::FrameSkip skip(true);
    for (int repeat = 0; repeat < 3; ++repeat) EXPECT_TRUE(skip.show(backend, FRAME, df::BLACK)) << repeat;
    EXPECT_EQ(backend.drawn, 3);
    EXPECT_EQ(backend.unchanged, 0);
}

}  // namespace
