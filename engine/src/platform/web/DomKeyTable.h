#pragma once

#include <string>

#include "df/Keyboard.h"

namespace df::priv {

/// The engine's code for a browser key, named as a keyboard event's `code` names it ("KeyA",
/// "ArrowLeft", "Digit7", "F12"): the key's place on the keyboard, whatever the layout prints on
/// it, as the window reads it. UNDEFINED_KEY for a key the engine does not know.
Keyboard::Key keyFromDomCode(const std::string& code);

/// The browser's name for an engine key, or "" for UNDEFINED_KEY.
std::string domCodeOf(Keyboard::Key key);

}  // namespace df::priv
