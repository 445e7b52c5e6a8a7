// Started where no window can be shown, the game says so where its player looks and ends at once.
#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "support/GameRun.h"
#include "support/NamedCases.h"

namespace {

// One way of having no usable X display, with the message it must give. Unset and empty are
// separate cases that expect the same message.
struct NoDisplayCase {
    const char* name;
    std::optional<std::string> display;  // DISPLAY's value; none: not set
    // Only the part that differs between cases; the test appends IN_THE_TERMINAL, whose leading
    // space parts the two sentences, and a line end.
    const char* line;
};

// Every such line ends by pointing to the terminal, where the game plays without X.
const char* const IN_THE_TERMINAL = " 'display = terminal' in df-config.txt plays in the terminal instead.";

DELVIX_CASE_PRINTS_AS_ITS_NAME(NoDisplayCase)

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, AFailedStartWithOneLineOnStandardErrorAndInTheLogAndStatusOne) {
    const NoDisplayCase& c = GetParam();
    // The settings are left empty because 'display = headless', as other tests set it, would need
    // no X server and the start would not fail.
    GameRun game(std::string("no-display-") + c.name, "");
    std::string why;
    // An empty optional removes DISPLAY from the environment, while an empty string leaves it set
    // without a value.
    ASSERT_TRUE(game.start({{"DISPLAY", c.display}, {"ALSOFT_DRIVERS", "null"}}, why)) << why;
    ASSERT_TRUE(game.waitForExit(std::chrono::seconds(60))) << "the game kept running";
    EXPECT_EQ(game.process().exitStatus(), 1) << game.process().describeEnd();
    const std::string line = std::string(c.line) + IN_THE_TERMINAL + "\n";
    // Compared whole, so a second line on standard error fails the test; the log may hold other
    // lines and is searched for this one.
    EXPECT_EQ(game.errorText(), line);
    EXPECT_EQ(countOf(game.logText(), line), 1) << game.logText();
    EXPECT_EQ(game.outputText(), "");
    EXPECT_EQ(countOf(game.logText(), "==Starting Delvix=="), 0) << "the game itself never started";
}

// GoogleTest builds test names from these, so they must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Displays, NoDisplayTest,
    ::testing::Values(NoDisplayCase{"Unset", std::nullopt,
                                    "DisplayManager: Error! Cannot open the X display: DISPLAY is not set."},
                      NoDisplayCase{"Empty", std::string(""),
                                    "DisplayManager: Error! Cannot open the X display: DISPLAY is not set."},
                      NoDisplayCase{"NoServerThere", std::string(":987"),
                                    "DisplayManager: Error! Cannot open the X display ':987': no X server "
                                    "answers there."},
                      NoDisplayCase{"Malformed", std::string("no display at all"),
                                    "DisplayManager: Error! Cannot open the X display 'no display at all': no X "
                                    "server answers there."}),
    caseName<NoDisplayCase>);

}  // namespace
