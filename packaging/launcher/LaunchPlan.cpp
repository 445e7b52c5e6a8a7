/*
 * Works out the paths for starting the game from an install prefix, the starting folder and
 * looked-up variables. It only joins and tests path text, and itself neither reads nor creates
 * files. Each of the player's files follows the same order: the variable naming it, then the
 * desktop's base folder, then a default under home, then "".
 */
#include "LaunchPlan.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A variable set to the empty string counts as unset throughout the plan.
bool isSet(const char* value) { return value != nullptr && *value != '\0'; }

bool isAbsolute(const char* value) { return isSet(value) && fs::path(value).is_absolute(); }

// A base folder named by `variable`, else `fallback` under the home folder ("" without a home).
std::string baseFolder(const EnvironmentLookup& lookup, const char* variable, const std::string& home,
                       const char* fallback) {
    const char* named = lookup(variable);
    if (isAbsolute(named)) return named;
    return home.empty() ? "" : (fs::path(home) / fallback).string();
}

// A path the player named, as it reads from the folder they started in (an absolute one, or
// any when that folder is unknown, stays as it is).
std::string fromWorkingFolder(const std::string& working_folder, const char* named) {
    // Joining with an absolute right side drops the left: from /home/p, "logs/a.log" becomes
    // /home/p/logs/a.log, while /tmp/a.log stays as it is.
    return working_folder.empty() ? named : (fs::path(working_folder) / named).string();
}

}  // namespace

LaunchPlan planLaunch(const std::string& prefix, const std::string& working_folder, const EnvironmentLookup& lookup,
                      const std::string& home_fallback) {
    LaunchPlan plan;
    plan.game = (fs::path(prefix) / DELVIX_GAME_PATH).string();
    plan.run_folder = (fs::path(prefix) / DELVIX_RUN_PATH).string();

    const char* home_variable = lookup("HOME");
    const std::string home = isAbsolute(home_variable)               ? home_variable
                             : fs::path(home_fallback).is_absolute() ? home_fallback
                                                                     : "";
    const std::string state_home = baseFolder(lookup, "XDG_STATE_HOME", home, ".local/state");
    // Set before the log is looked at, so naming a log does not move the kept runs.
    if (!state_home.empty()) plan.runs_folder = (fs::path(state_home) / "delvix" / "runs").string();
    const char* players_log = lookup("DRAGONFLY_LOG");
    if (isSet(players_log)) {
        plan.log_file = fromWorkingFolder(working_folder, players_log);
    } else {
        if (!state_home.empty()) {
            // With HOME=/home/p and nothing else set, this is /home/p/.local/state/delvix, and the
            // log is dragonfly.log inside it.
            plan.state_folder = (fs::path(state_home) / "delvix").string();
            plan.log_file = (fs::path(plan.state_folder) / "dragonfly.log").string();
        }
    }
    const char* players_config = lookup("DRAGONFLY_CONFIG");
    if (isSet(players_config)) {
        plan.config_file = fromWorkingFolder(working_folder, players_config);
    } else {
        const std::string config_home = baseFolder(lookup, "XDG_CONFIG_HOME", home, ".config");
        if (!config_home.empty()) plan.config_file = (fs::path(config_home) / "delvix" / "df-config.txt").string();
        // Set even when no folder was found and config_file is "", so test config_file for "" as
        // well.
        plan.config_only_if_present = true;
    }
    return plan;
}
