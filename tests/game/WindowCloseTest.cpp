// The window closed at any moment of the game: on the title, during a run, and in the very frame
// in which the last life goes. The game ends with status 0 and its log is whole.
#include <algorithm>
#include <ostream>
#include <string>

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "core/Startup.h"
#include "df/GameManager.h"
#include "df/HeadlessBackend.h"
#include "df/ResourceManager.h"
#include "support/GameTest.h"
#include "support/NamedCases.h"
#include "support/OutputCapture.h"

namespace {

const char* const CLOSE_LINE = "InputManager: The window was closed; the game ends after this frame.\n";
const char* const DEATH_BLOCK = "\n==YOU DIED :(\n ==";

// The frame in which a run started by P in frame 0 ends with nobody at the keys, found by playing
// it once headless. Seeded alike, the game plays every such run the same way.
int framePlayerDiesIn() {
    df::Harness dry_run;
    if (dry_run.start() != 0) return -1;
    df::ResourceManager::getInstance().loadSprite(std::string(ASSETS_DIR) + TITLE_SPRITE_FILE, TITLE_SPRITE_LABEL);
    LevelManager& levels = LevelManager::getInstance();
    levels.startUp();
    dry_run.tapKey(df::Keyboard::P, 0);
    dry_run.runFrames(1);
    {
        const OutputCapture death_line;
        while (levels.hasPlayer() && dry_run.nextFrame() < 100000) dry_run.runFrames(1);
    }
    const int frame = levels.hasPlayer() ? -1 : dry_run.nextFrame() - 1;
    levels.reset();
    return frame;
}

enum class When { Title, Run, DeathFrame };

struct CloseCase {
    const char* name;
    When when;
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(CloseCase)

class WindowCloseTest : public SandboxTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(WindowCloseTest, EndsAfterThatFrameWithStatusZeroAndTheLogWhole) {
    const When when = GetParam().when;
    int close_frame = 5;
    if (when == When::Run) close_frame = 40;
    if (when == When::DeathFrame) close_frame = framePlayerDiesIn();
    ASSERT_GT(close_frame, 0);

    OutputCapture capture;
    const int status = runDelvix([&] {
        const int started = harness.start();
        if (when != When::Title) harness.tapKey(df::Keyboard::P, 0);
        harness.backend().queueClose(close_frame);
        return started;
    });
    const std::string printed = capture.takeNew();

    EXPECT_EQ(status, 0);
    EXPECT_EQ(df::GameManager::getInstance().getStepCount(), close_frame + 1)
        << "the loop ends after the frame of the close";
    const std::string log = sandbox.readRunFile("test.log");
    size_t at = log.find("==Starting Delvix==\n");
    EXPECT_NE(at, std::string::npos) << log;
    at = log.find(CLOSE_LINE, at);
    EXPECT_NE(at, std::string::npos) << log;
    const std::string last_line =
        "GameManager::shutDown(): Stopped after " + std::to_string(close_frame + 1) + " frames\n";
    EXPECT_EQ(log.compare(log.size() - std::min(log.size(), last_line.size()), last_line.size(), last_line), 0)
        << "the log does not end with the shut-down:\n"
        << log;

    const bool died = when == When::DeathFrame;
    EXPECT_EQ(log.find(DEATH_BLOCK) != std::string::npos, died) << log;
    EXPECT_EQ(printed.rfind("You died \xE2\x80\x94 0 coins; ", 0) == 0, died) << printed;
    if (died) {
        EXPECT_LT(log.find(DEATH_BLOCK), log.find(CLOSE_LINE)) << "the death comes first";
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, WindowCloseTest,
                         ::testing::Values(CloseCase{"OnTheTitle", When::Title}, CloseCase{"DuringARun", When::Run},
                                           CloseCase{"InTheDeathFrame", When::DeathFrame}),
                         caseName<CloseCase>);

}  // namespace
