/*
 * Turns key codes into text names through a table indexed by the code. The recording format writes
 * these names and finds keys by them, so renaming an entry makes recordings that use the old name
 * unreadable, and reordering entries names the wrong keys.
 */
#include "df/Keyboard.h"

#include <array>
#include <cstddef>

namespace df {
namespace Keyboard {

namespace {

// Indexed by key code.
constexpr std::array<const char*, KEY_COUNT> KEY_NAMES = {
    "Space",
    "Return",
    "Escape",
    "Tab",
    "LeftArrow",
    "RightArrow",
    "UpArrow",
    "DownArrow",
    "Backspace",
    "Delete",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "Insert",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "Minus",
    "Equal",
    "Period",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "Comma",
    "Slash",
    "Pause",
};

}  // namespace

const char* keyName(Key key) {
    // The check comes before the lookup because a code outside the table would index past its end.
    if (!isSupported(key)) return "Undefined";
    return KEY_NAMES[static_cast<std::size_t>(key)];
}

}  // namespace Keyboard
}  // namespace df
