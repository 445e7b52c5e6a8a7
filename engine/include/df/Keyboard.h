#pragma once

namespace df {

/// What happened to a key. Key repeat is off: a held key gives one KEY_PRESSED, then a KEY_DOWN in
/// every frame while it is held (the frame of the press included), then one KEY_RELEASED.
enum EventKeyboardAction {
    UNDEFINED_KEYBOARD_ACTION = -1,
    KEY_PRESSED = 0,
    KEY_RELEASED = 1,
    KEY_DOWN = 2,
};

namespace Keyboard {

/// Engine key codes. The arrows (4-7) and the letters (A 36 ... Z 61, in order) are fixed;
/// the rest are the engine's own.
enum Key {
    UNDEFINED_KEY = -1,
    SPACE = 0,
    RETURN = 1,
    ESCAPE = 2,
    TAB = 3,
    LEFTARROW = 4,
    RIGHTARROW = 5,
    UPARROW = 6,
    DOWNARROW = 7,
    BACKSPACE = 8,
    DELETE_KEY = 9,
    HOME = 10,
    END = 11,
    PAGEUP = 12,
    PAGEDOWN = 13,
    INSERT = 14,
    LEFTSHIFT = 15,
    RIGHTSHIFT = 16,
    LEFTCONTROL = 17,
    RIGHTCONTROL = 18,
    LEFTALT = 19,
    RIGHTALT = 20,
    F1 = 21,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,  // 21 ... 32
    MINUS = 33,
    EQUAL = 34,
    PERIOD = 35,
    A = 36,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,  // 36 ... 48
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,  // 49 ... 61
    NUM0 = 62,
    NUM1,
    NUM2,
    NUM3,
    NUM4,
    NUM5,
    NUM6,
    NUM7,
    NUM8,
    NUM9,  // 62 ... 71
    COMMA = 72,
    SLASH = 73,
    PAUSE = 74,
    KEY_COUNT = 75,  // number of supported keys; not a key
};

/// Whether `key` is one of the engine's keys (0 to KEY_COUNT - 1). Input, recordings and the
/// platforms' key tables take no other.
constexpr bool isSupported(Key key) { return key >= 0 && key < KEY_COUNT; }

/// A short name for a key ("A", "LeftArrow", "F11"), or "Undefined".
const char* keyName(Key key);

}  // namespace Keyboard
}  // namespace df
