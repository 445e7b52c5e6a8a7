/*
 * Feeds scripted key and window events to the engine by frame number and checks which keyboard
 * events objects receive, in which frame and in which order. A recorder object turns each event
 * into a short string, so an expectation reads as a complete timeline and an extra event fails the
 * test as surely as a missing one. The last tests pin the numeric key codes and the key names
 * without starting the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "df/Backend.h"
#include "df/EventKeyboard.h"
#include "df/GameManager.h"
#include "df/Harness.h"
#include "df/HeadlessBackend.h"
#include "df/InputManager.h"
#include "df/Object.h"

namespace {

// Records each keyboard event as "frame:key:action".
class KeyRecorder : public df::Object {
public:
    KeyRecorder() { registerInterest(df::KEYBOARD_EVENT); }
    int eventHandler(const df::Event* event) override {
        const auto* key = static_cast<const df::EventKeyboard*>(event);
        // Indexed by the action's value, so the order must stay 0 pressed, 1 released, 2 down, the
        // values that KeyCodesTheGameComparesAgainst pins.
        const char* actions[] = {"pressed", "released", "down"};
        // During frame n the step count is n, so it serves as the frame number.
        seen.push_back(std::to_string(df::GameManager::getInstance().getStepCount()) + ":" +
                       df::Keyboard::keyName(key->getKey()) + ":" + actions[key->getKeyboardAction()]);
        return 1;
    }
    std::vector<std::string> seen;
};

class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(harness.start(), 0);
        // Made only after a successful start, since it has to join a running world; the world
        // frees it at shut-down.
        recorder = new KeyRecorder;
    }
    df::Harness harness;
    KeyRecorder* recorder = nullptr;
};

TEST_F(InputManagerTest, AHeldKeyGivesADownEventInEveryFrameIncludingThePressFrame) {
    harness.pressKey(df::Keyboard::LEFTARROW, 1);
    harness.releaseKey(df::Keyboard::LEFTARROW, 3);
    harness.runFrames(5);
    // Frame 1 gives both pressed and down. In frame 3 the release is handled before held keys are
    // reported, so that frame has no down event.
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"1:LeftArrow:pressed", "1:LeftArrow:down", "2:LeftArrow:down",
                                                        "3:LeftArrow:released"}));
    EXPECT_FALSE(df::InputManager::getInstance().isKeyDown(df::Keyboard::LEFTARROW));
}

TEST_F(InputManagerTest, EventsComeInArrivalOrderThenTheDownEventsInKeyOrder) {
    harness.pressKey(df::Keyboard::W, 0);
    harness.pressKey(df::Keyboard::A, 0);
    harness.tapKey(df::Keyboard::Q, 0);
    harness.runFrames(1);
    // W was pressed before A, but down events go by key code, A (36) before W (58). Q is released
    // within the same frame, so it has no down event.
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"0:W:pressed", "0:A:pressed", "0:Q:pressed", "0:Q:released",
                                                        "0:A:down", "0:W:down"}));
    EXPECT_TRUE(df::InputManager::getInstance().isKeyDown(df::Keyboard::W));
    EXPECT_FALSE(df::InputManager::getInstance().isKeyDown(df::Keyboard::Q));
}

TEST_F(InputManagerTest, KeysTheEngineDoesNotKnowAreIgnored) {
    harness.pressKey(df::Keyboard::UNDEFINED_KEY, 0);
    // Valid codes run from 0 to KEY_COUNT - 1, so this is the first one past the end.
    harness.pressKey(static_cast<df::Keyboard::Key>(df::Keyboard::KEY_COUNT), 0);
    harness.runFrames(2);
    EXPECT_TRUE(recorder->seen.empty());
}

TEST_F(InputManagerTest, LosingFocusStopsDownEventsWithoutInventingARelease) {
    harness.pressKey(df::Keyboard::S, 0);
    // Focus events concern no key, so the key field is only filled in.
    harness.backend().queueEvent(1, df::WindowEvent{df::WindowEvent::Kind::FocusLost, df::Keyboard::UNDEFINED_KEY});
    harness.backend().queueEvent(2, df::WindowEvent{df::WindowEvent::Kind::FocusGained, df::Keyboard::UNDEFINED_KEY});
    harness.runFrames(3);
    // The loss in frame 1 clears the held key before down events go out. Regaining focus in frame
    // 2 does not bring it back: a new press would be needed.
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"0:S:pressed", "0:S:down"}));
}

TEST_F(InputManagerTest, KeysQueuedForPastFramesArriveAtTheNextPoll) {
    harness.runFrames(3);
    // Frames 0 to 2 have run by now, so frame 0 is past and the tap comes in frame 3.
    harness.tapKey(df::Keyboard::P, 0);
    harness.runFrames(1);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"3:P:pressed", "3:P:released"}));
}

TEST(HarnessTest, KeysQueuedBeforeStartArriveInTheirFrame) {
    df::Harness harness;
    // Queued on a harness not yet started, so start() must keep the waiting events. The fixture
    // starts its harness in SetUp(), hence the plain TEST here.
    harness.tapKey(df::Keyboard::D, 1);
    ASSERT_EQ(harness.start(), 0);
    auto* recorder = new KeyRecorder;
    harness.runFrames(3);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"1:D:pressed", "1:D:released"}));
}

TEST(HarnessTest, RunFramesStopsEarlyWhenTheGameIsOver) {
    df::Harness harness;
    ASSERT_EQ(harness.start(), 0);
    harness.backend().queueClose(2);
    harness.runFrames(10);
    // Frames 0, 1 and 2 run, the close arriving in the last of them; the other seven asked for are
    // skipped.
    EXPECT_EQ(harness.nextFrame(), 3);
    EXPECT_TRUE(df::GameManager::getInstance().getGameOver());
}

// Code elsewhere may hold these as plain numbers, so inserting a key in the middle of the enum
// breaks this test. The letters are consecutive: A is 36 and Z is 36 + 25 = 61.
TEST(KeyboardTest, KeyCodesTheGameComparesAgainst) {
    EXPECT_EQ(df::Keyboard::LEFTARROW, 4);
    EXPECT_EQ(df::Keyboard::RIGHTARROW, 5);
    EXPECT_EQ(df::Keyboard::UPARROW, 6);
    EXPECT_EQ(df::Keyboard::DOWNARROW, 7);
    EXPECT_EQ(df::Keyboard::A, 36);
    EXPECT_EQ(df::Keyboard::D, 39);
    EXPECT_EQ(df::Keyboard::P, 51);
    EXPECT_EQ(df::Keyboard::Q, 52);
    EXPECT_EQ(df::Keyboard::S, 54);
    EXPECT_EQ(df::Keyboard::W, 58);
    EXPECT_EQ(df::Keyboard::Z, 61);
    EXPECT_EQ(df::KEY_PRESSED, 0);
    EXPECT_EQ(df::KEY_RELEASED, 1);
    EXPECT_EQ(df::KEY_DOWN, 2);
}

TEST(KeyboardTest, EveryKeyHasItsOwnName) {
    std::vector<std::string> names;
    for (int key = 0; key < df::Keyboard::KEY_COUNT; ++key) {
        const std::string name = df::Keyboard::keyName(static_cast<df::Keyboard::Key>(key));
        EXPECT_NE(name, "Undefined") << key;
        // Comparing with every earlier name covers each pair once, and the message gives the code
        // of the later key.
        for (const std::string& earlier : names) EXPECT_NE(name, earlier) << key;
        names.push_back(name);
    }
    EXPECT_STREQ(df::Keyboard::keyName(df::Keyboard::A), "A");
    EXPECT_STREQ(df::Keyboard::keyName(df::Keyboard::F11), "F11");
    EXPECT_STREQ(df::Keyboard::keyName(df::Keyboard::NUM7), "7");
    EXPECT_STREQ(df::Keyboard::keyName(df::Keyboard::UNDEFINED_KEY), "Undefined");
}

}  // namespace
