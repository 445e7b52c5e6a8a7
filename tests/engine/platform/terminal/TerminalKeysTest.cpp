// What the terminal sends, as the engine's keys.
#include <gtest/gtest.h>

#include "platform/terminal/TerminalKeys.h"
// After the engine's headers: curses's macros (KEY_DOWN among them) would rename the engine's own.
#include <ncursesw/curses.h>

namespace {

using df::priv::keyFromTerminal;
namespace K = df::Keyboard;

struct TerminalKeyCase {
    wint_t code;
    bool function_key;
    K::Key expected;
};

TEST(TerminalKeys, TheGamesKeysInEitherCaseAndTheEditingAndFunctionKeys) {
    const TerminalKeyCase cases[] = {
        {KEY_LEFT, true, K::LEFTARROW},
        {KEY_RIGHT, true, K::RIGHTARROW},
        {KEY_UP, true, K::UPARROW},
        {KEY_DOWN, true, K::DOWNARROW},
        {'w', false, K::W},
        {'W', false, K::W},
        {'a', false, K::A},
        {'A', false, K::A},
        {'s', false, K::S},
        {'S', false, K::S},
        {'d', false, K::D},
        {'D', false, K::D},
        {'p', false, K::P},
        {'P', false, K::P},
        {'q', false, K::Q},
        {'Q', false, K::Q},
        {'z', false, K::Z},
        {'0', false, K::NUM0},
        {'9', false, K::NUM9},
        {'\r', false, K::RETURN},
        {'\n', false, K::RETURN},
        {KEY_ENTER, true, K::RETURN},
        {27, false, K::ESCAPE},
        {127, false, K::BACKSPACE},
        {KEY_BACKSPACE, true, K::BACKSPACE},
        {' ', false, K::SPACE},
        {KEY_F(1), true, K::F1},
        {KEY_F(11), true, K::F11},
        {KEY_F(12), true, K::F12},
        {KEY_NPAGE, true, K::PAGEDOWN},
    };
    for (const TerminalKeyCase& c : cases)
        EXPECT_EQ(keyFromTerminal(c.code, c.function_key), c.expected)
            << "code " << c.code << (c.function_key ? " (function key)" : "");
}

TEST(TerminalKeys, WhatTheEngineHasNoKeyForIsNoKey) {
    // A function key's code is not the character of the same number, and the other way round:
    // KEY_LEFT is 0404, far above any letter, and 'D' is no function key.
    const TerminalKeyCase cases[] = {
        {KEY_F(13), true, K::UNDEFINED_KEY}, {KEY_MOUSE, true, K::UNDEFINED_KEY}, {'D', true, K::UNDEFINED_KEY},
        {KEY_LEFT, false, K::UNDEFINED_KEY}, {3, false, K::UNDEFINED_KEY},        {L'\u00e9', false, K::UNDEFINED_KEY},
        {'~', false, K::UNDEFINED_KEY},
    };
    for (const TerminalKeyCase& c : cases)
        EXPECT_EQ(keyFromTerminal(c.code, c.function_key), c.expected)
            << "code " << c.code << (c.function_key ? " (function key)" : "");
}

}  // namespace
