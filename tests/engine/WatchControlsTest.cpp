// The keys of a player watching a replay: what each does, and that none of them reaches the game.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "df/Config.h"
#include "df/KeptRunName.h"
#include "df/WatchControls.h"

namespace {

using df::WindowEvent;
namespace Keyboard = df::Keyboard;

WindowEvent press(Keyboard::Key key) { return WindowEvent{WindowEvent::Kind::KeyPressed, key}; }
WindowEvent release(Keyboard::Key key) { return WindowEvent{WindowEvent::Kind::KeyReleased, key}; }

// Each arrow press doubles or halves the speed between 0.25 and 16, and Space toggles the pause
// without touching the speed.
TEST(WatchControls, SpacePausesTheArrowsChangeTheSpeedWithinItsBoundsAndQStops) {
    struct Step {
        Keyboard::Key key;
        bool paused;
        double speed;
    };
    // Each row gives the state after its key, and that state carries into the next row, so the
    // rows cannot be reordered. The repeated 16.0 and 0.25 rows press an arrow at a bound. The
    // second row changes the speed while paused, and the last shows that a key with no role is
    // swallowed too.
    const Step steps[] = {
        {Keyboard::SPACE, true, 1.0},        {Keyboard::RIGHTARROW, true, 2.0},  {Keyboard::SPACE, false, 2.0},
        {Keyboard::RIGHTARROW, false, 4.0},  {Keyboard::RIGHTARROW, false, 8.0}, {Keyboard::RIGHTARROW, false, 16.0},
        {Keyboard::RIGHTARROW, false, 16.0}, {Keyboard::LEFTARROW, false, 8.0},  {Keyboard::LEFTARROW, false, 4.0},
        {Keyboard::LEFTARROW, false, 2.0},   {Keyboard::LEFTARROW, false, 1.0},  {Keyboard::LEFTARROW, false, 0.5},
        {Keyboard::LEFTARROW, false, 0.25},  {Keyboard::LEFTARROW, false, 0.25}, {Keyboard::P, false, 0.25},
    };
    df::WatchControls controls;
    int frame = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(Keyboard::keyName(step.key));
        // The release goes in with its press: it must be taken out as well, but must not act, or
        // Space would pause and resume in one step.
        std::vector<WindowEvent> events = {press(step.key), release(step.key)};
        controls.take(++frame, events);
        EXPECT_TRUE(events.empty()) << "a key of the watcher reached the game";
        EXPECT_EQ(controls.isPaused(), step.paused);
        EXPECT_EQ(controls.getSpeed(), step.speed);
        EXPECT_FALSE(controls.isStopped());
    }
    // The loop left the speed at 0.25, so a frame of 33 ms is stretched to 33 / 0.25 = 132 ms.
    EXPECT_EQ(controls.frameTime(33), std::chrono::microseconds(132000));

    // take() edits the vector in place: the press of Q is removed and the close request stays
    // behind.
    std::vector<WindowEvent> events = {press(Keyboard::Q), WindowEvent{WindowEvent::Kind::Closed}};
    controls.take(++frame, events);
    EXPECT_TRUE(controls.isStopped());
    ASSERT_EQ(events.size(), 1u) << "a close request is the window's, not the watcher's";
    EXPECT_EQ(events[0].kind, WindowEvent::Kind::Closed);
}

TEST(WatchControls, EveryChangeCountsSoTheLoopSetsItsBeatAgain) {
    df::WatchControls controls;
    std::vector<WindowEvent> faster = {press(Keyboard::RIGHTARROW)};
    controls.take(1, faster);
    EXPECT_EQ(controls.getChanges(), 1);
    // One press from 1.0 gives speed 2, so 32 ms becomes 16 ms.
    EXPECT_EQ(controls.frameTime(32), std::chrono::microseconds(16000));
    // A release, or an arrow at the end of the range, changes nothing.
    std::vector<WindowEvent> nothing = {release(Keyboard::RIGHTARROW), release(Keyboard::SPACE)};
    controls.take(2, nothing);
    EXPECT_EQ(controls.getChanges(), 1);
}

TEST(LauncherEnvironment, AWatchedRunIsTheReplayAndNothingIsRecordedOrKept) {
    df::Config config;
    config.parse("record_file = mine.rec\n", "df-config.txt");
    // The first argument is the replay to watch, the second the folder for kept runs. A replay
    // path wins over both the player's record_file and that folder.
    config.applyLauncherEnvironment("/runs/a.rec", "/runs");
    EXPECT_EQ(config.replay_file, "/runs/a.rec");
    EXPECT_TRUE(config.watch);
    EXPECT_EQ(config.record_file, "");
    EXPECT_EQ(config.keep_runs_folder, "");
}

TEST(LauncherEnvironment, ARunIsKeptUnlessThePlayersSettingsSayOtherwise) {
    struct Case {
        const char* settings;
        const char* kept_in;
    };
    // The folder is used only when the settings name no file of their own to record or replay and
    // do not turn keeping off; keep_runs = 1 gives the same result as no setting.
    const Case cases[] = {
        {"", "/state/runs"},     {"record_file = mine.rec\n", ""},   {"replay_file = theirs.rec\n", ""},
        {"keep_runs = 0\n", ""}, {"keep_runs = 1\n", "/state/runs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        df::Config config;
        config.parse(c.settings, "df-config.txt");
        // The message is evaluated only when the check fails, so warnings[0] is not read from an
        // empty list.
        EXPECT_TRUE(config.warnings.empty()) << config.warnings[0];
        config.applyLauncherEnvironment(nullptr, "/state/runs");
        EXPECT_EQ(config.keep_runs_folder, c.kept_in);
        EXPECT_FALSE(config.watch);
    }
    df::Config unset;
    // Empty strings count as not given, just as the null pointer does above.
    unset.applyLauncherEnvironment("", "");
    EXPECT_EQ(unset.keep_runs_folder, "");
    EXPECT_FALSE(unset.watch);
}

TEST(KeptRunName, NamesSortByStartTimeAndReadBack) {
    const std::time_t start = 1798725909;  // 2026-12-31 14:05:09 UTC
    EXPECT_EQ(df::KeptRunName::make(start, 1234), "2026-12-31T14-05-09Z_seed1234.rec");
    EXPECT_EQ(df::KeptRunName::make(start, 4294967295u, 3), "2026-12-31T14-05-09Z_seed4294967295-3.rec");
    // The earlier run has the larger seed, yet sorts first: the fixed-width time comes before the
    // seed, and 09Z is less than 10Z.
    EXPECT_LT(df::KeptRunName::make(start, 99), df::KeptRunName::make(start + 1, 1));
    for (const std::string& name : {df::KeptRunName::make(start, 0), df::KeptRunName::make(start, 77, 2)}) {
        std::time_t read_start = 0;
        // Starts at 1 because the first name holds seed 0; a parse that left the seed unwritten
        // would be noticed.
        unsigned int seed = 1;
        ASSERT_TRUE(df::KeptRunName::parse(name, read_start, seed)) << name;
        EXPECT_EQ(read_start, start);
        // parse() does not hand back the number after the seed, so it is taken from the name. A 1
        // adds no suffix, which makes the first name come out unchanged.
        EXPECT_EQ(df::KeptRunName::make(read_start, seed, name.find("-2.rec") != std::string::npos ? 2 : 1), name);
    }
    // After the first, each name is a valid one with a single flaw: text after the extension, no
    // extension, month 13, a seed with a leading zero, a suffix of 1, which make() leaves out, and
    // a suffix that is no number.
    for (const char* other : {"run.rec", "2026-12-31T14-05-09Z_seed12.rec.summary", "2026-12-31T14-05-09Z_seed12",
                              "2026-13-31T14-05-09Z_seed12.rec", "2026-12-31T14-05-09Z_seed012.rec",
                              "2026-12-31T14-05-09Z_seed12-1.rec", "2026-12-31T14-05-09Z_seed12-x.rec"}) {
        std::time_t read_start = 0;
        unsigned int seed = 0;
        EXPECT_FALSE(df::KeptRunName::parse(other, read_start, seed)) << other;
    }
}

}  // namespace
