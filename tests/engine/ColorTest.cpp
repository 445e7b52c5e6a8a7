/*
 * Checks that colour names and single digits turn into colours, that other text gives
 * UNDEFINED_COLOR, and that names survive a round trip.
 */
#include <gtest/gtest.h>

#include "df/Color.h"

namespace {

TEST(ColorTest, NamesAndDigitsParse) {
    // Case does not matter, but the match is exact otherwise: a leading space or zero is refused,
    // so 7 is white and 07 is nothing.
    struct {
        const char* text;
        df::Color color;
    } cases[] = {
        {"black", df::BLACK},
        {"red", df::RED},
        {"green", df::GREEN},
        {"yellow", df::YELLOW},
        {"blue", df::BLUE},
        {"magenta", df::MAGENTA},
        {"cyan", df::CYAN},
        {"white", df::WHITE},
        {"WHITE", df::WHITE},
        {"Magenta", df::MAGENTA},
        {"0", df::BLACK},
        {"5", df::MAGENTA},
        {"7", df::WHITE},
        {"8", df::UNDEFINED_COLOR},
        {"-1", df::UNDEFINED_COLOR},
        {"", df::UNDEFINED_COLOR},
        {"purple", df::UNDEFINED_COLOR},
        {"07", df::UNDEFINED_COLOR},
        {" red", df::UNDEFINED_COLOR},
    };
    for (const auto& c : cases) EXPECT_EQ(df::colorFromString(c.text), c.color) << "'" << c.text << "'";
}

TEST(ColorTest, EveryColourNameReadsBackAsItsColour) {
    // Counting from BLACK to WHITE relies on the colours having consecutive numbers, with
    // UNDEFINED_COLOR outside that range.
    for (int number = df::BLACK; number <= df::WHITE; ++number) {
        const auto color = static_cast<df::Color>(number);
        EXPECT_EQ(df::colorFromString(df::colorName(color)), color) << number;
    }
    EXPECT_STREQ(df::colorName(df::UNDEFINED_COLOR), "undefined");
    EXPECT_STREQ(df::colorName(df::MAGENTA), "magenta");
}

}  // namespace
