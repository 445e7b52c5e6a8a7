#pragma once

#include <cwchar>

#include "df/Keyboard.h"

namespace df::priv {

/// The engine's key for what ncurses read from the terminal: `code` is a character when
/// `function_key` is false, else one of ncurses's KEY_ codes. A letter is its key in either case.
/// Returns UNDEFINED_KEY for anything the engine has no key for.
Keyboard::Key keyFromTerminal(wint_t code, bool function_key);

}  // namespace df::priv
