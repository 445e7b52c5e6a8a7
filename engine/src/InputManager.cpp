/*
 * Turns the backend's window events into keyboard events for the world, once a frame. In a replay
 * the replayer first exchanges them for the recorded input; the recorder then notes what is left,
 * and the loop sends it on. m_held carries the keys that are down from frame to frame, for the
 * repeated KEY_DOWN events and for isKeyDown().
 */
#include "df/InputManager.h"

#include <vector>

#include "df/Backend.h"
#include "df/DisplayManager.h"
#include "df/EventKeyboard.h"
#include "df/GameManager.h"
#include "df/LogManager.h"
#include "df/WorldManager.h"

namespace df {

namespace {

// The event lives only as long as this call, so a receiver must not keep its address.
void sendKey(Keyboard::Key key, EventKeyboardAction action) {
    const EventKeyboard event(key, action);
    WorldManager::getInstance().onEvent(&event);
}

}  // namespace

InputManager::InputManager() : Manager("InputManager") {}

InputManager& InputManager::getInstance() {
    static InputManager instance;
    return instance;
}

int InputManager::startUp() {
    // Input comes from the display's backend, so the display has to be started first.
    if (!DisplayManager::getInstance().isStarted()) return -1;
    m_held.fill(false);
    setStarted(true);
    return 0;
}

void InputManager::shutDown() {
    m_held.fill(false);
    setStarted(false);
}

void InputManager::getInput() {
    Backend* backend = DisplayManager::getInstance().getBackend();
    if (!isStarted() || !backend) return;

    GameManager& game = GameManager::getInstance();
    const int frame = game.getStepCount();
    std::vector<WindowEvent> events;
    backend->pollEvents(frame, events);
    if (Replayer* replayer = game.getReplayer()) {
        if (WatchControls* watch = game.getWatchControls()) {
            // The watcher's own keys must be taken here, before the replay overwrites the live
            // events.
            watch->take(frame, events);
            if (watch->isStopped()) game.setGameOver(true);
        }
        replayer->replaceInput(frame, events);
    }
    // Comes after the exchange, so a recording made during a replay holds the input the game
    // really got.
    if (Recorder* recorder = game.getRecorder()) recorder->recordInput(frame, events);
    for (const WindowEvent& event : events) {
        switch (event.kind) {
            case WindowEvent::Kind::KeyPressed:
                // Unsupported keys are dropped before they could index m_held.
                if (!Keyboard::isSupported(event.key)) break;
                m_held[static_cast<size_t>(event.key)] = true;
                sendKey(event.key, KEY_PRESSED);
                break;
            case WindowEvent::Kind::KeyReleased:
                if (!Keyboard::isSupported(event.key)) break;
                m_held[static_cast<size_t>(event.key)] = false;
                sendKey(event.key, KEY_RELEASED);
                break;
            case WindowEvent::Kind::Closed:
                if (!game.getGameOver()) {
                    LogManager::getInstance().writeFrom("InputManager",
                                                        "The window was closed; the game ends after this frame.");
                }
                game.setGameOver(true);
                break;
            case WindowEvent::Kind::FocusLost:
                // Keys released while the window is away would never be seen: forget them rather
                // than leave them down for good. No release is invented.
                m_held.fill(false);
                break;
            case WindowEvent::Kind::FocusGained:
                break;
        }
    }

    // Runs after the events: a key pressed this frame gets KEY_PRESSED and then KEY_DOWN, while
    // one pressed and released within the frame gets no KEY_DOWN.
    for (int key = 0; key < Keyboard::KEY_COUNT; ++key) {
        if (m_held[static_cast<size_t>(key)]) sendKey(static_cast<Keyboard::Key>(key), KEY_DOWN);
    }
}

bool InputManager::isKeyDown(Keyboard::Key key) const {
    return Keyboard::isSupported(key) && m_held[static_cast<size_t>(key)];
}

}  // namespace df
