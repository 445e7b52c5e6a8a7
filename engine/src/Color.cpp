/*
 * Turns text into a colour and a colour into its name through one table, whose order must
 * therefore match the Color numbers.
 */
#include "df/Color.h"

#include <array>
#include <cctype>

namespace df {

namespace {

// Indexed by colour number.
constexpr std::array<const char*, 8> COLOR_NAMES = {"black", "red",     "green", "yellow",
                                                    "blue",  "magenta", "cyan",  "white"};

}  // namespace

Color colorFromString(const std::string& text) {
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '7') {
        return static_cast<Color>(text[0] - '0');
    }
    std::string lower;
    // std::tolower is undefined for negative values other than EOF, which a plain char above 127
    // can be, hence the cast to unsigned char first.
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (size_t i = 0; i < COLOR_NAMES.size(); ++i) {
        if (lower == COLOR_NAMES[i]) return static_cast<Color>(i);
    }
    return UNDEFINED_COLOR;
}

const char* colorName(Color color) {
    if (color < BLACK || color > WHITE) return "undefined";
    return COLOR_NAMES[static_cast<size_t>(color)];
}

}  // namespace df
