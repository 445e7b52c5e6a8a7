#pragma once

#include <string>

namespace df {

/// The engine's eight colours, by number.
enum Color {
    UNDEFINED_COLOR = -1,
    BLACK = 0,
    RED = 1,
    GREEN = 2,
    YELLOW = 3,
    BLUE = 4,
    MAGENTA = 5,
    CYAN = 6,
    WHITE = 7,
};

/// Parses a colour name ("black" ... "white", any case) or a digit 0-7.
/// Returns UNDEFINED_COLOR for anything else.
Color colorFromString(const std::string& text);

/// The lower-case name of a colour ("magenta"), or "undefined".
const char* colorName(Color color);

}  // namespace df
