// Where the installed command sends the player's files, for the environments players have.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "LaunchPlan.h"

namespace {

// Checks, case by case, which paths the launcher plans from a given environment. Each row of the
// table holds the variables, the home folder to fall back on and the two paths expected; an empty
// path means that no file is named. One loop turns each row into a lookup function, asks for the
// plan and compares all its fields. The expected state folder and the flag for the settings file
// are not in the table but worked out from the row. Nothing is read from the real environment.
struct Case {
    const char* what;
    std::map<std::string, std::string> environment;
    std::string home_fallback;
    std::string log_file;     // expected: "" names none
    std::string config_file;  // expected: "" names none
};

TEST(LaunchPlan, ThePlayersFilesGoToTheDesktopsFoldersUnlessThePlayerNamesOthers) {
    const Case cases[] = {
        {"a home alone",
         {{"HOME", "/home/ann"}},
         "/home/db",
         "/home/ann/.local/state/delvix/dragonfly.log",
         "/home/ann/.config/delvix/df-config.txt"},
        {"the desktop's folders",
         {{"HOME", "/home/ann"}, {"XDG_STATE_HOME", "/var/st"}, {"XDG_CONFIG_HOME", "/etc/ann"}},
         "",
         "/var/st/delvix/dragonfly.log",
         "/etc/ann/delvix/df-config.txt"},
        {"relative or empty folders do not count",
         {{"HOME", "/home/ann"}, {"XDG_STATE_HOME", "state"}, {"XDG_CONFIG_HOME", ""}},
         "",
         "/home/ann/.local/state/delvix/dragonfly.log",
         "/home/ann/.config/delvix/df-config.txt"},
        {"the player's own log and settings win, read from where the player started",
         {{"HOME", "/home/ann"}, {"DRAGONFLY_LOG", "logs/mine.log"}, {"DRAGONFLY_CONFIG", "/tmp/my.cfg"}},
         "",
         "/work/here/logs/mine.log",
         "/tmp/my.cfg"},
        {"empty names of the player's are no names",
         {{"HOME", "/home/ann"}, {"DRAGONFLY_LOG", ""}, {"DRAGONFLY_CONFIG", ""}},
         "",
         "/home/ann/.local/state/delvix/dragonfly.log",
         "/home/ann/.config/delvix/df-config.txt"},
        {"no HOME: the user database's",
         {},
         "/home/db",
         "/home/db/.local/state/delvix/dragonfly.log",
         "/home/db/.config/delvix/df-config.txt"},
        {"a relative HOME: the user database's",
         {{"HOME", "ann"}},
         "/home/db",
         "/home/db/.local/state/delvix/dragonfly.log",
         "/home/db/.config/delvix/df-config.txt"},
        {"no home at all, but the desktop's folders",
         {{"XDG_STATE_HOME", "/s"}, {"XDG_CONFIG_HOME", "/c"}},
         "",
         "/s/delvix/dragonfly.log",
         "/c/delvix/df-config.txt"},
        {"no home at all", {}, "", "", ""},
    };
    for (const Case& c : cases) {
        // A variable set to the empty string counts as not named, the same rule the table expects
        // of the plan.
        const auto named = [&c](const char* name) {
            const auto found = c.environment.find(name);
            return found != c.environment.end() && !found->second.empty();
        };
        const LaunchPlan plan = planLaunch(
            "/opt/dx", "/work/here",
            [&c](const char* name) -> const char* {
                // Answers as getenv does: null for a variable that is not set, and an empty text
                // for one set to nothing, so the planner has to tell these apart from a real value
                // itself. The pointer leads into the row's own map, which outlives the plan.
                const auto found = c.environment.find(name);
                return found == c.environment.end() ? nullptr : found->second.c_str();
            },
            c.home_fallback);
        // The program and its run folder hang on the install prefix alone, so they are the same in
        // every row.
        EXPECT_EQ(plan.game, "/opt/dx/libexec/delvix/delvix") << c.what;
        EXPECT_EQ(plan.run_folder, "/opt/dx/share/games/delvix/run") << c.what;
        EXPECT_EQ(plan.log_file, c.log_file) << c.what;
        // The state folder is made only for a log of the launcher's choosing.
        const std::string log_folder = c.log_file.substr(0, c.log_file.rfind('/'));
        // For /s/delvix/dragonfly.log the folder is /s/delvix. With no log file the search finds
        // no slash and the cut of an empty text is empty, so no folder is expected either.
        EXPECT_EQ(plan.state_folder, named("DRAGONFLY_LOG") ? "" : log_folder) << c.what;
        EXPECT_EQ(plan.config_file, c.config_file) << c.what;
        // A new player has no settings file yet; one the player named is read, or missed, as named.
        EXPECT_EQ(plan.config_only_if_present, !named("DRAGONFLY_CONFIG")) << c.what;
    }
}

}  // namespace
