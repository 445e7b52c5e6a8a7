// The request for room a terminal smaller than the grid shows: wrapped to any width, no number cut.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "platform/terminal/TooSmallMessage.h"

namespace {

using df::priv::tooSmallMessage;
using df::priv::wrapToWidth;

// Puts a space only between lines, so the result equals the unwrapped message wherever the breaks
// fell.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
    return text;
}

struct SizeCase {
    int columns;
    int rows;
    const char* shown;  // the message, its lines joined by spaces
};

class TooSmallMessageTest : public ::testing::TestWithParam<SizeCase> {};

// The grid is 80 x 24 in each case; only the terminal's size varies.
TEST_P(TooSmallMessageTest, FitsTheTerminalWithEveryNumberWhole) {
    const SizeCase& c = GetParam();
    const std::vector<std::string> lines = tooSmallMessage(80, 24, c.columns, c.rows);
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(static_cast<int>(lines.size()), c.rows);
    for (const std::string& line : lines) {
        EXPECT_LE(static_cast<int>(line.size()), c.columns) << line;
        EXPECT_FALSE(line.front() == ' ' || line.back() == ' ') << "'" << line << "'";
    }
    // No number runs on from one line to the next.
    for (size_t i = 1; i < lines.size(); ++i) {
        // A break inside a number leaves a digit on both sides, as 8 / 0 would; 80 / x 24 does
        // not. The casts keep isdigit's argument in its defined range.
        const bool cut = std::isdigit(static_cast<unsigned char>(lines[i - 1].back())) &&
                         std::isdigit(static_cast<unsigned char>(lines[i].front()));
        EXPECT_FALSE(cut) << "'" << lines[i - 1] << "' / '" << lines[i] << "'";
    }
    EXPECT_EQ(joined(lines), c.shown);
}

// The wording shortens as room runs out. At 20 x 2 the full sentence needs more than the 40 cells,
// so a shorter one comes as two lines of 19. At 6 x 1 even 80 x 24 is a column too wide, hence
// 80x24.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TooSmallMessageTest,
    ::testing::Values(SizeCase{79, 24, "Please make the terminal at least 80 x 24 (it is 79 x 24)"},
                      SizeCase{40, 10, "Please make the terminal at least 80 x 24 (it is 40 x 10)"},
                      SizeCase{12, 10, "Please make the terminal at least 80 x 24 (it is 12 x 10)"},
                      SizeCase{8, 8, "Please make the terminal at least 80 x 24 (it is 8 x 8)"},
                      SizeCase{20, 2, "Make it at least 80 x 24 (it is 20 x 2)"}, SizeCase{6, 1, "80x24"},
                      SizeCase{9, 2, "At least 80 x 24"},
                      SizeCase{200, 1, "Please make the terminal at least 80 x 24 (it is 200 x 1)"}),
    [](const ::testing::TestParamInfo<SizeCase>& info) {
        // gtest needs a unique name for each case, here such as 79x24.
        return std::to_string(info.param.columns) + "x" + std::to_string(info.param.rows);
    });

TEST(TooSmallMessage, ATerminalNarrowerThanAnyFormShowsWhatFits) {
    // Here a number may be cut: the leading lines are kept, as many as there are rows, so one
    // column and three rows show 8 / 0 / x.
    const std::vector<std::string> lines = tooSmallMessage(80, 24, 2, 1);
    EXPECT_EQ(lines, std::vector<std::string>{"80"});
    EXPECT_EQ(tooSmallMessage(80, 24, 1, 3), (std::vector<std::string>{"8", "0", "x"}));
}

TEST(WrapToWidth, BreaksAtSpacesAndSplitsOnlyAWordWiderThanALine) {
    EXPECT_EQ(wrapToWidth("ab cd ef", 5), (std::vector<std::string>{"ab cd", "ef"}));
    EXPECT_EQ(wrapToWidth("ab cd ef", 2), (std::vector<std::string>{"ab", "cd", "ef"}));
    // The tail of a split word stays open to the next word: g and h share a line of exactly 3.
    EXPECT_EQ(wrapToWidth("abcdefg h", 3), (std::vector<std::string>{"abc", "def", "g h"}));
    EXPECT_EQ(wrapToWidth("  spaced   out  ", 20), std::vector<std::string>{"spaced out"});
    EXPECT_TRUE(wrapToWidth("", 10).empty());
}

}  // namespace
