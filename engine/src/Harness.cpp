#include "df/Harness.h"

#include <cassert>
#include <cstdio>
#include <string>

#include "df/DisplayManager.h"
#include "df/GameManager.h"
#include "df/HeadlessBackend.h"
#include "df/LogManager.h"
#include "os/System.h"

namespace df {

namespace {

// Tests run side by side in one working directory, and a log in use by one copy of the engine is
// not shared with another: each harness process writes a log of its own. Its lines are kept in
// memory for logText(), so its name is removed as soon as it is open: a test that ends through
// exit() or a signal leaves nothing behind.
std::string ownLogName() { return "test-" + std::to_string(processId()) + ".log"; }

Config headlessConfig(const std::string& config_text) {
    Config config;
    config.display = "headless";
    config.frame_time = 0;
    config.has_random_seed = true;
    config.random_seed = 1;
    config.log_file = ownLogName();
    config.parse(config_text, "harness config");
    // A harness never opens a window, whatever the text says.
    config.display = "headless";
    return config;
}

}  // namespace

Harness::Harness(const std::string& config_text) : m_config(headlessConfig(config_text)) {}

Harness::~Harness() {
    if (m_started) GameManager::getInstance().shutDown();
    LogManager::getInstance().setCapture(false);
    if (m_config.log_file == ownLogName()) std::remove(m_config.log_file.c_str());
}

int Harness::start() {
    // Test processes may share a working directory: each reads its own log from memory.
    LogManager::getInstance().setCapture(true);
    const int result = GameManager::getInstance().startUp(m_config);
    m_started = true;
    if (m_config.log_file == ownLogName()) std::remove(m_config.log_file.c_str());
    if (result == 0) {
        for (const PendingEvent& pending : m_pending) backend().queueEvent(pending.frame, pending.event);
    }
    m_pending.clear();
    return result;
}

int Harness::nextFrame() const { return GameManager::getInstance().getStepCount(); }

void Harness::queue(int frame, const WindowEvent& event) {
    if (m_started && DisplayManager::getInstance().isStarted()) {
        backend().queueEvent(frame, event);
    } else {
        m_pending.push_back({frame, event});
    }
}

void Harness::pressKey(Keyboard::Key key, int frame) { queue(frame, WindowEvent{WindowEvent::Kind::KeyPressed, key}); }

void Harness::releaseKey(Keyboard::Key key, int frame) {
    queue(frame, WindowEvent{WindowEvent::Kind::KeyReleased, key});
}

void Harness::tapKey(Keyboard::Key key, int frame) {
    pressKey(key, frame);
    releaseKey(key, frame);
}

void Harness::runFrames(int count) {
    GameManager& game = GameManager::getInstance();
    for (int i = 0; i < count && !game.getGameOver(); ++i) game.runFrame();
}

const std::vector<DrawnCell>& Harness::frame() const { return DisplayManager::getInstance().getLastFrame(); }

std::vector<std::string> Harness::grid() const { return DisplayManager::getInstance().getLastFrameGrid(); }

std::vector<DrawnCell> Harness::cellsWith(char ch) const {
    std::vector<DrawnCell> found;
    for (const DrawnCell& cell : frame()) {
        if (cell.character == ch) found.push_back(cell);
    }
    return found;
}

std::string Harness::logText() const { return LogManager::getInstance().getCaptured(); }

HeadlessBackend& Harness::backend() const {
    Backend* backend = DisplayManager::getInstance().getBackend();
    assert(backend && "the harness's engine is not started");
    return *static_cast<HeadlessBackend*>(backend);
}

}  // namespace df
