#pragma once

#include <array>

#include "df/Keyboard.h"
#include "df/Manager.h"

namespace df {

/// Turns the platform's window events into keyboard events. Key repeat is off: each press and
/// release becomes one event, in arrival order; then every supported key still held gives one
/// KEY_DOWN event (the frame of the press included). When the window loses focus, held keys stop
/// giving KEY_DOWN events (no release is invented). A close request sets game over. During a
/// replay the recorded events take the place of the keyboard's; a recording notes the events used.
class InputManager : public Manager {
public:
    static InputManager& getInstance();

    int startUp() override;
    void shutDown() override;

    /// The input phase of one frame: polls the display's backend and delivers the keyboard events.
    void getInput();

    /// Whether the key is held down now.
    bool isKeyDown(Keyboard::Key key) const;

private:
    InputManager();
    std::array<bool, Keyboard::KEY_COUNT> m_held{};
};

}  // namespace df
