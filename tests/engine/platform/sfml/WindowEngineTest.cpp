// The whole engine in a real window under Xvfb: keys pressed with xdotool reach the game's objects
// as pressed, down in every frame while held, then released.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "df/EventKeyboard.h"
#include "df/GameManager.h"
#include "df/Object.h"
#include "support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;
// Names the window at start-up and is then how focusWindow finds it, so both uses must share this
// one string.
const char* const TITLE = "Delvix engine window test";

// Records each keyboard event for the A key as "frame:action".
class KeyRecorder : public df::Object {
public:
    KeyRecorder() { registerInterest(df::KEYBOARD_EVENT); }
    int eventHandler(const df::Event* event) override {
        const auto* key = static_cast<const df::EventKeyboard*>(event);
        if (key->getKey() != df::Keyboard::A) return 0;
        // Indexed by the keyboard action's numeric value, so the order here must match the enum: 0
        // pressed, 1 released, 2 down.
        const char* actions[] = {"pressed", "released", "down"};
        seen.push_back(std::to_string(df::GameManager::getInstance().getStepCount()) + ":" +
                       actions[key->getKeyboardAction()]);
        return 1;
    }
    bool has(const std::string& action) const {
        // Compares all that follows the colon, so the frame number in front never matters.
        for (const std::string& entry : seen)
            if (entry.substr(entry.find(':') + 1) == action) return true;
        return false;
    }
    std::vector<std::string> seen;
};

// Starts the engine once per test on the shared Xvfb display. TearDown also runs after a skip or a
// failed assertion in SetUp, so `started` and `directory` record how far SetUp got.
class EngineInAWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed";
        std::string why;
        ASSERT_FALSE(XvfbServer::shared(why).display().empty()) << why;
        directory = fs::temp_directory_path() / ("delvix-engine-window-" + std::to_string(::getpid()));
        fs::create_directories(directory);
        config.display = "window";
        config.window_title = TITLE;
        config.frame_time = 0;
        config.log_file = (directory / "test.log").string();
        ASSERT_EQ(df::GameManager::getInstance().startUp(config), 0);
        // Set before the focus check, so the engine is shut down even if that check fails.
        started = true;
        ASSERT_EQ(focusWindow(TITLE), 0);
    }

    void TearDown() override {
        // The engine goes first, as its log file lies in the folder removed next.
        if (started) df::GameManager::getInstance().shutDown();
        if (!directory.empty()) fs::remove_all(directory);
    }

    /// Runs frames until the recorder has seen `action`, giving up after ten seconds.
    void runUntil(const KeyRecorder& recorder, const std::string& action) {
        // Running out of time reports nothing here; the test's final comparison fails instead.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!recorder.has(action) && std::chrono::steady_clock::now() < give_up)
            df::GameManager::getInstance().runFrame();
    }

    df::Config config;
    fs::path directory;
    bool started = false;
};

TEST_F(EngineInAWindow, AHeldKeyIsPressedThenDownEveryFrameThenReleased) {
    auto* recorder = new KeyRecorder;  // the world owns it
    ASSERT_EQ(runXdotool("keydown a"), 0);
    runUntil(*recorder, "pressed");
    // The step count has moved on once runFrame returns: a press recorded as "7:pressed" leaves
    // the count at 8, hence the minus one.
    const int press_frame = df::GameManager::getInstance().getStepCount() - 1;
    for (int frame = 0; frame < 3; ++frame) df::GameManager::getInstance().runFrame();
    ASSERT_EQ(runXdotool("keyup a"), 0);
    runUntil(*recorder, "released");
    const int release_frame = df::GameManager::getInstance().getStepCount() - 1;
    df::GameManager::getInstance().runFrame();  // nothing more once released

    std::vector<std::string> expected = {std::to_string(press_frame) + ":pressed"};
    // The press frame also reports down, and the release frame does not. With a press in frame 7
    // and a release in 11, the list is 7:pressed, 7:down to 10:down, 11:released.
    for (int frame = press_frame; frame < release_frame; ++frame) expected.push_back(std::to_string(frame) + ":down");
    expected.push_back(std::to_string(release_frame) + ":released");
    EXPECT_EQ(recorder->seen, expected);
    EXPECT_GE(release_frame - press_frame, 3);
}

}  // namespace
