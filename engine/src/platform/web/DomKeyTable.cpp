#include "DomKeyTable.h"

namespace df::priv {

namespace {

struct NamedKey {
    const char* code;
    Keyboard::Key key;
};

// The keys whose names follow no pattern; letters, digits and function keys are counted below.
const NamedKey NAMED_KEYS[] = {
    {"Space", Keyboard::SPACE},
    {"Enter", Keyboard::RETURN},
    {"Escape", Keyboard::ESCAPE},
    {"Tab", Keyboard::TAB},
    {"ArrowLeft", Keyboard::LEFTARROW},
    {"ArrowRight", Keyboard::RIGHTARROW},
    {"ArrowUp", Keyboard::UPARROW},
    {"ArrowDown", Keyboard::DOWNARROW},
    {"Backspace", Keyboard::BACKSPACE},
    {"Delete", Keyboard::DELETE_KEY},
    {"Home", Keyboard::HOME},
    {"End", Keyboard::END},
    {"PageUp", Keyboard::PAGEUP},
    {"PageDown", Keyboard::PAGEDOWN},
    {"Insert", Keyboard::INSERT},
    {"ShiftLeft", Keyboard::LEFTSHIFT},
    {"ShiftRight", Keyboard::RIGHTSHIFT},
    {"ControlLeft", Keyboard::LEFTCONTROL},
    {"ControlRight", Keyboard::RIGHTCONTROL},
    {"AltLeft", Keyboard::LEFTALT},
    {"AltRight", Keyboard::RIGHTALT},
    {"Minus", Keyboard::MINUS},
    {"Equal", Keyboard::EQUAL},
    {"Period", Keyboard::PERIOD},
    {"Comma", Keyboard::COMMA},
    {"Slash", Keyboard::SLASH},
    {"Pause", Keyboard::PAUSE},
};

// A run of keys named by a prefix and a counter: "KeyA" to "KeyZ", "Digit0" to "Digit9", "F1" to "F12".
struct CountedKeys {
    const char* prefix;
    char first;  // the counter's first value, a letter or a digit
    Keyboard::Key first_key;
    int count;
};

const CountedKeys COUNTED_KEYS[] = {
    {"Key", 'A', Keyboard::A, 26},
    {"Digit", '0', Keyboard::NUM0, 10},
    {"F", '1', Keyboard::F1, 12},
};

std::string countedName(const CountedKeys& run, int index) {
    // The function keys count in numbers: F10, not F:.
    if (run.first == '1') return run.prefix + std::to_string(index + 1);
    return run.prefix + std::string(1, static_cast<char>(run.first + index));
}

}  // namespace

Keyboard::Key keyFromDomCode(const std::string& code) {
    for (const NamedKey& named : NAMED_KEYS) {
        if (code == named.code) return named.key;
    }
    for (const CountedKeys& run : COUNTED_KEYS) {
        for (int index = 0; index < run.count; ++index) {
            if (code == countedName(run, index)) return static_cast<Keyboard::Key>(run.first_key + index);
        }
    }
    return Keyboard::UNDEFINED_KEY;
}

std::string domCodeOf(Keyboard::Key key) {
    for (const NamedKey& named : NAMED_KEYS) {
        if (key == named.key) return named.code;
    }
    for (const CountedKeys& run : COUNTED_KEYS) {
        const int index = key - run.first_key;
        if (index >= 0 && index < run.count) return countedName(run, index);
    }
    return "";
}

}  // namespace df::priv
