/*
 * Pairs one key code with what happened to that key, in an event tagged with the keyboard type
 * string.
 */
#pragma once

#include "df/Event.h"
#include "df/Keyboard.h"

namespace df {

extern const char* const KEYBOARD_EVENT;  // "df-keyboard"

/// One key pressed, released or still held.
class EventKeyboard : public Event {
public:
    // Without setType the type would stay the base's "df-undefined"; key and action both hold -1
    // until their setters run.
    EventKeyboard() { setType(KEYBOARD_EVENT); }
    EventKeyboard(Keyboard::Key key, EventKeyboardAction action) : m_key(key), m_action(action) {
        setType(KEYBOARD_EVENT);
    }

    void setKey(Keyboard::Key key) { m_key = key; }
    Keyboard::Key getKey() const { return m_key; }
    void setKeyboardAction(EventKeyboardAction action) { m_action = action; }
    EventKeyboardAction getKeyboardAction() const { return m_action; }

private:
    Keyboard::Key m_key = Keyboard::UNDEFINED_KEY;
    EventKeyboardAction m_action = UNDEFINED_KEYBOARD_ACTION;
};

}  // namespace df
