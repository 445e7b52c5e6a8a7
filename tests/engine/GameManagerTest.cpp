/*
 * Runs whole engine frames through a headless harness and checks the order of work inside a frame,
 * how the loop ends, and what start-up and shut-down leave behind. Small objects created on the
 * heap record what the engine calls on them, and each test then compares the record with literal
 * values. The managers are process-wide singletons, so a test makes its own harness, starts it
 * before creating objects, and relies on the harness going out of scope to stop the engine. The
 * objects are not deleted here: shut-down empties the world.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "df/DisplayManager.h"
#include "df/EventKeyboard.h"
#include "df/EventStep.h"
#include "df/GameManager.h"
#include "df/Harness.h"
#include "df/HeadlessBackend.h"
#include "df/LogManager.h"
#include "df/Object.h"
#include "df/WorldManager.h"

namespace {

// Writes down everything that happens to it, in order, into a shared journal.
class Probe : public df::Object {
public:
    // Being made is enough to join the world; the order in which probes are made is the order in
    // which they later hear each event, whatever their altitude.
    Probe(std::vector<std::string>& journal, const std::string& name, int altitude) : m_journal(journal), m_name(name) {
        setAltitude(altitude);
        registerInterest(df::STEP_EVENT);
        registerInterest(df::KEYBOARD_EVENT);
    }
    // Writes during deletion too, so the journal shows the exact point in the frame at which a
    // marked object goes.
    ~Probe() override { m_journal.push_back(m_name + " destroyed"); }

    int eventHandler(const df::Event* event) override {
        if (event->getType() == df::STEP_EVENT) {
            const int step = static_cast<const df::EventStep*>(event)->getStepCount();
            m_journal.push_back(m_name + " step " + std::to_string(step));
            return 1;
        }
        // Only two event types are registered, so whatever is not a step must be a keyboard event;
        // registering a third would make this cast wrong.
        const auto* key = static_cast<const df::EventKeyboard*>(event);
        m_journal.push_back(m_name + " key " + df::Keyboard::keyName(key->getKey()) + " " +
                            std::to_string(key->getKeyboardAction()));
        // Marking does not delete at once. A tap brings two key events, so the same object is
        // marked twice in one frame, yet the journal holds a single "destroyed" line.
        if (mark_on_key) df::WorldManager::getInstance().markForDelete(mark_on_key);
        return 1;
    }
    int draw() override {
        m_journal.push_back(m_name + " draw");
        return 0;
    }
    df::Object* mark_on_key = nullptr;

private:
    // Held by reference, so several probes share one journal and their lines interleave in the
    // true order of calls.
    std::vector<std::string>& m_journal;
    std::string m_name;
};

TEST(GameManagerTest, AFrameRunsStepThenInputThenWorldUpdateThenDrawingByAltitude) {
    std::vector<std::string> journal;  // outlives the harness: the probes write to it as they go
    df::Harness harness;
    ASSERT_EQ(harness.start(), 0);
    // The altitudes 4, 0, 3, 2 differ from the order of creation, so event order and drawing order
    // cannot be mistaken for each other.
    auto* high = new Probe(journal, "high", 4);
    new Probe(journal, "low", 0);
    auto* doomed = new Probe(journal, "doomed", 3);
    new Probe(journal, "middle", 2);
    high->mark_on_key = doomed;

    harness.runFrames(1);
    // Queued only after frame 0 has run, so the tap lands in frame 1. The key is up again before
    // held keys are reported, which is why only actions 0 (pressed) and 1 (released) appear, and
    // no 2 (down).
    harness.tapKeyNext(df::Keyboard::P);
    harness.runFrames(1);

    const std::vector<std::string> expected = {
        // frame 0: no input
        "high step 0",
        "low step 0",
        "doomed step 0",
        "middle step 0",
        "low draw",
        "middle draw",
        "doomed draw",
        "high draw",
        // frame 1: the key marks "doomed", which still hears the key and is gone before drawing
        "high step 1",
        "low step 1",
        "doomed step 1",
        "middle step 1",
        "high key P 0",
        "low key P 0",
        "doomed key P 0",
        "middle key P 0",
        "high key P 1",
        "low key P 1",
        "doomed key P 1",
        "middle key P 1",
        "doomed destroyed",
        "low draw",
        "middle draw",
        "high draw",
    };
    // Compared while the harness is still alive; the three remaining probes have not been
    // destroyed yet, so their last lines are not in the journal.
    EXPECT_EQ(journal, expected);
}

// Looks at the screen from inside the frame, to see when the previous picture is shown.
class ScreenWatcher : public df::Object {
public:
    ScreenWatcher() {
        registerInterest(df::STEP_EVENT);
        registerInterest(df::KEYBOARD_EVENT);
    }
    int eventHandler(const df::Event* event) override {
        // The cast holds because the harness runs the engine on a headless backend; the present
        // count exists only on that class.
        auto* backend = static_cast<df::HeadlessBackend*>(df::DisplayManager::getInstance().getBackend());
        if (event->getType() == df::STEP_EVENT) {
            presents_at_step.push_back(backend->getPresentCount());
        } else if (static_cast<const df::EventKeyboard*>(event)->getKeyboardAction() == df::KEY_DOWN) {
            // Only down events are counted. The frame of the press also brings a pressed event,
            // which would add a second entry for that frame.
            presents_at_input.push_back(backend->getPresentCount());
        }
        return 1;
    }
    int draw() override {
        // Each drawing uses the next character, so a picture tells which frame made it: 'a' in
        // frame 0, 'b' in frame 1, 'c' in frame 2.
        df::DisplayManager::getInstance().drawCh(df::Vector(1, 1), static_cast<char>('a' + frames_drawn++), df::WHITE);
        return 0;
    }
    std::vector<int> presents_at_step;
    std::vector<int> presents_at_input;
    int frames_drawn = 0;
};

TEST(GameManagerTest, ThePreviousPictureIsShownAfterTheStepEventAndBeforeInput) {
    df::Harness harness;
    ASSERT_EQ(harness.start(), 0);
    auto* watcher = new ScreenWatcher;
    // The key is not released, so a down event arrives in every frame, the first included.
    harness.pressKey(df::Keyboard::A, 0);
    harness.runFrames(3);
    // In frame 0 the count is 0 at the step and 1 at input, in frame 1 it is 1 and then 2: exactly
    // one picture is shown between the two, the first of them before anything has been drawn.
    EXPECT_EQ(watcher->presents_at_step, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(watcher->presents_at_input, (std::vector<int>{1, 2, 3}));
    // What is on screen during frame 2 is frame 1's picture; frame 2's is the last complete one.
    ASSERT_EQ(harness.backend().getPresented().size(), 1u);
    EXPECT_EQ(harness.backend().getPresented()[0].character, 'b');
    ASSERT_EQ(harness.frame().size(), 1u);
    EXPECT_EQ(harness.frame()[0].character, 'c');
}

class StepCounter : public df::Object {
public:
    // Steps count up from 0, so the default of -1 matches none and the counter does not end the
    // game.
    explicit StepCounter(int game_over_at = -1) : m_game_over_at(game_over_at) { registerInterest(df::STEP_EVENT); }
    int eventHandler(const df::Event* event) override {
        const int step = static_cast<const df::EventStep*>(event)->getStepCount();
        steps.push_back(step);
        if (step == m_game_over_at) df::GameManager::getInstance().setGameOver();
        return 1;
    }
    std::vector<int> steps;

private:
    int m_game_over_at;
};

TEST(GameManagerTest, StepCountStartsAtZeroAndCountsEveryFrame) {
    df::Harness harness;
    ASSERT_EQ(harness.start(), 0);
    auto* counter = new StepCounter;
    harness.runFrames(3);
    new StepCounter;  // a newcomer hears the running count, not a fresh one
    harness.runFrames(2);
    EXPECT_EQ(counter->steps, (std::vector<int>{0, 1, 2, 3, 4}));
    // Five frames were numbered 0 to 4; between frames the count already stands at the number of
    // the next one.
    EXPECT_EQ(df::GameManager::getInstance().getStepCount(), 5);
}

TEST(GameManagerTest, TenThousandFramesRunHeadlessAndTheLastOneIsComplete) {
    df::Harness harness;
    ASSERT_EQ(harness.start(), 0);
    auto* watcher = new ScreenWatcher;
    harness.pressKey(df::Keyboard::RIGHTARROW, 0);
    harness.runFrames(10000);
    EXPECT_EQ(harness.nextFrame(), 10000);
    EXPECT_EQ(watcher->presents_at_input.size(), 10000u);
    EXPECT_EQ(harness.backend().getPresentCount(), 10000);
    ASSERT_EQ(harness.frame().size(), 1u);
    // The last drawing is number 9999, and the cast keeps only the low byte: 97 + 9999 = 10096,
    // which leaves 112, the letter 'p'. The expectation uses the same cast as draw() so that both
    // wrap alike.
    EXPECT_EQ(harness.frame()[0].character, static_cast<char>('a' + 9999));
}

TEST(GameManagerTest, RunEndsAfterTheFrameInWhichGameOverIsSet) {
    df::Harness harness;
    ASSERT_EQ(harness.start(), 0);
    auto* counter = new StepCounter(3);
    // Game over is set during step 3, but that frame is still finished and counted, so the count
    // ends at 4 and no step 4 is heard.
    df::GameManager::getInstance().run();
    EXPECT_EQ(counter->steps, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(df::GameManager::getInstance().getStepCount(), 4);
}

TEST(GameManagerTest, AWindowCloseEndsTheLoopAfterThatFrame) {
    df::Harness harness;
    ASSERT_EQ(harness.start(), 0);
    auto* counter = new StepCounter;
    // The close is read with the input of frame 2, after that frame's step event has gone out, so
    // step 2 is still recorded and step 3 never comes.
    harness.backend().queueClose(2);
    df::GameManager::getInstance().run();
    EXPECT_EQ(counter->steps, (std::vector<int>{0, 1, 2}));
}

TEST(GameManagerTest, StartUpSetsBoundaryAndViewToTheWindowInCells) {
    df::Harness harness("columns = 100\nrows = 30\n");
    ASSERT_EQ(harness.start(), 0);
    // The size differs in both directions, so swapped columns and rows would show up here.
    const df::Box whole(df::Vector(0, 0), 100, 30);
    EXPECT_EQ(df::WorldManager::getInstance().getBoundary(), whole);
    EXPECT_EQ(df::WorldManager::getInstance().getView(), whole);
    EXPECT_EQ(df::DisplayManager::getInstance().getHorizontal(), 100);
    EXPECT_EQ(df::DisplayManager::getInstance().getVertical(), 30);
}

TEST(GameManagerTest, AConfiguredSeedMakesRandomDrawsRepeatable) {
    std::vector<int> first;
    {
        df::Harness harness("random_seed = 4242\n");
        ASSERT_EQ(harness.start(), 0);
        for (int i = 0; i < 5; ++i) first.push_back(std::rand());
    }
    // Seeding by hand must give the same five numbers. That also requires that start-up draws no
    // random number between seeding and returning, since one extra draw would shift the sequence.
    std::srand(4242);
    std::vector<int> expected;
    for (int i = 0; i < 5; ++i) expected.push_back(std::rand());
    EXPECT_EQ(first, expected);
}

// Fails at the one call that opens the display and keeps the rest of the headless behaviour.
class FailingBackend : public df::HeadlessBackend {
public:
    int open(const df::Config&) override { return -1; }
};

TEST(GameManagerTest, AFailedDisplayFailsStartUpWithALogLineAndShutDownIsSafe) {
    df::Harness harness;
    // Must come before start(), which is where the display is opened.
    df::DisplayManager::getInstance().setBackend(std::make_unique<FailingBackend>());
    EXPECT_EQ(harness.start(), -1);
    EXPECT_NE(harness.logText().find("DisplayManager"), std::string::npos) << harness.logText();
    EXPECT_FALSE(df::DisplayManager::getInstance().isStarted());
    new df::Object;                        // a game may already have made objects
    df::GameManager::getInstance().run();  // a caller that ignores the failed start is not held forever
    EXPECT_EQ(df::GameManager::getInstance().getStepCount(), 0);
    df::GameManager::getInstance().shutDown();
    // The second call meets an engine that is already stopped and must do nothing harmful.
    df::GameManager::getInstance().shutDown();
    EXPECT_EQ(df::WorldManager::getInstance().getAllObjects().getCount(), 0);
    EXPECT_FALSE(df::LogManager::getInstance().isStarted());
}

TEST(GameManagerTest, ShutDownStopsEveryManagerAndTheEngineStartsAgain) {
    {
        df::Harness harness;
        ASSERT_EQ(harness.start(), 0);
        new df::Object;
        harness.runFrames(4);
    }
    EXPECT_FALSE(df::DisplayManager::getInstance().isStarted());
    // Drawing on a stopped display is refused with -1.
    EXPECT_EQ(df::DisplayManager::getInstance().drawCh(df::Vector(0, 0), 'x', df::WHITE), -1);
    EXPECT_EQ(df::WorldManager::getInstance().getAllObjects().getCount(), 0);

    df::Harness again;
    ASSERT_EQ(again.start(), 0);
    // The managers are the same objects as before, so the four frames already run must not carry
    // over into the new count.
    EXPECT_EQ(again.nextFrame(), 0);
    EXPECT_FALSE(df::GameManager::getInstance().getGameOver());
}

}  // namespace
