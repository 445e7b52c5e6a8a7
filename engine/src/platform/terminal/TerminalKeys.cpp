#include "platform/terminal/TerminalKeys.h"

#include <iterator>

#include <ncursesw/curses.h>

namespace df::priv {
namespace {

struct TerminalKey {
    wint_t code;
    Keyboard::Key engine;
};

// ncurses's decoded keys (arrows, editing keys, F1 to F12) and the engine's.
const TerminalKey FUNCTION_KEYS[] = {
    {KEY_LEFT, Keyboard::LEFTARROW},
    {KEY_RIGHT, Keyboard::RIGHTARROW},
    {KEY_UP, Keyboard::UPARROW},
    {KEY_DOWN, Keyboard::DOWNARROW},
    {KEY_BACKSPACE, Keyboard::BACKSPACE},
    {KEY_DC, Keyboard::DELETE_KEY},
    {KEY_HOME, Keyboard::HOME},
    {KEY_END, Keyboard::END},
    {KEY_PPAGE, Keyboard::PAGEUP},
    {KEY_NPAGE, Keyboard::PAGEDOWN},
    {KEY_IC, Keyboard::INSERT},
    {KEY_ENTER, Keyboard::RETURN},
    {KEY_F(1), Keyboard::F1},
    {KEY_F(2), Keyboard::F2},
    {KEY_F(3), Keyboard::F3},
    {KEY_F(4), Keyboard::F4},
    {KEY_F(5), Keyboard::F5},
    {KEY_F(6), Keyboard::F6},
    {KEY_F(7), Keyboard::F7},
    {KEY_F(8), Keyboard::F8},
    {KEY_F(9), Keyboard::F9},
    {KEY_F(10), Keyboard::F10},
    {KEY_F(11), Keyboard::F11},
    {KEY_F(12), Keyboard::F12},
};

// Characters other than letters and digits that are keys of their own. Return comes as '\r'
// (the terminal is read without translating it), some terminals send '\n'; Backspace comes as
// DEL or as Ctrl+H.
const TerminalKey CHARACTER_KEYS[] = {
    {' ', Keyboard::SPACE}, {'\r', Keyboard::RETURN},   {'\n', Keyboard::RETURN}, {27, Keyboard::ESCAPE},
    {'\t', Keyboard::TAB},  {127, Keyboard::BACKSPACE}, {8, Keyboard::BACKSPACE}, {'-', Keyboard::MINUS},
    {'=', Keyboard::EQUAL}, {'.', Keyboard::PERIOD},    {',', Keyboard::COMMA},   {'/', Keyboard::SLASH},
};

Keyboard::Key lookUp(const TerminalKey* begin, const TerminalKey* end, wint_t code) {
    for (const TerminalKey* key = begin; key != end; ++key)
        if (key->code == code) return key->engine;
    return Keyboard::UNDEFINED_KEY;
}

}  // namespace

Keyboard::Key keyFromTerminal(wint_t code, bool function_key) {
    if (function_key) return lookUp(std::begin(FUNCTION_KEYS), std::end(FUNCTION_KEYS), code);
    if (code >= L'a' && code <= L'z') return static_cast<Keyboard::Key>(Keyboard::A + (code - L'a'));
    if (code >= L'A' && code <= L'Z') return static_cast<Keyboard::Key>(Keyboard::A + (code - L'A'));
    if (code >= L'0' && code <= L'9') return static_cast<Keyboard::Key>(Keyboard::NUM0 + (code - L'0'));
    return lookUp(std::begin(CHARACTER_KEYS), std::end(CHARACTER_KEYS), code);
}

}  // namespace df::priv
