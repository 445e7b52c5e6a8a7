#include "LaunchPlan.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool isSet(const char* value) { return value != nullptr && *value != '\0'; }

bool isAbsolute(const char* value) { return isSet(value) && fs::path(value).is_absolute(); }

// A base folder named by `variable`, else `fallback` under the home folder ("" without a home).
std::string baseFolder(const EnvironmentLookup& lookup, const char* variable, const std::string& home,
                       const char* fallback) {
    const char* named = lookup(variable);
    if (isAbsolute(named)) return named;
    return home.empty() ? "" : (fs::path(home) / fallback).string();
}

}  // namespace

LaunchPlan planLaunch(const std::string& prefix, const EnvironmentLookup& lookup, const std::string& home_fallback) {
    LaunchPlan plan;
    plan.game = (fs::path(prefix) / DELVIX_GAME_PATH).string();
    plan.run_folder = (fs::path(prefix) / DELVIX_RUN_PATH).string();

    const char* home_variable = lookup("HOME");
    const std::string home = isAbsolute(home_variable)               ? home_variable
                             : fs::path(home_fallback).is_absolute() ? home_fallback
                                                                     : "";
    if (!isSet(lookup("DRAGONFLY_LOG"))) {
        const std::string state_home = baseFolder(lookup, "XDG_STATE_HOME", home, ".local/state");
        if (!state_home.empty()) {
            plan.state_folder = (fs::path(state_home) / "delvix").string();
            plan.log_file = (fs::path(plan.state_folder) / "dragonfly.log").string();
        }
    }
    if (!isSet(lookup("DRAGONFLY_CONFIG"))) {
        const std::string config_home = baseFolder(lookup, "XDG_CONFIG_HOME", home, ".config");
        if (!config_home.empty()) plan.config_file = (fs::path(config_home) / "delvix" / "df-config.txt").string();
    }
    return plan;
}
