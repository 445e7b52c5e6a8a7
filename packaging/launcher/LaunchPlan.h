#pragma once

#include <functional>
#include <string>

/// How the installed game is started for a player: where its program and run folder lie in the
/// installed tree, and where the player's own files go, after the desktop's folder conventions.
/// The player's own DRAGONFLY_LOG and DRAGONFLY_CONFIG always win.
struct LaunchPlan {
    std::string game;        // the game's program
    std::string run_folder;  // the folder it runs in, beside the installed assets
    /// The folder of the log and the screenshots, to be made on first use; "" when the player's
    /// DRAGONFLY_LOG places the log, or no home folder can be found.
    std::string state_folder;
    /// The log to name in DRAGONFLY_LOG; "" leaves the variable as it is.
    std::string log_file;
    /// The settings file to name in DRAGONFLY_CONFIG if it exists; "" leaves the variable as it is.
    std::string config_file;
};

/// Reads one environment variable: null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

/// The plan for a tree installed under `prefix`. `home_fallback` is the user's home folder from the
/// user database, used when HOME is unset or not an absolute path. XDG_STATE_HOME and
/// XDG_CONFIG_HOME count only when absolute, as the desktop's conventions ask.
LaunchPlan planLaunch(const std::string& prefix, const EnvironmentLookup& lookup, const std::string& home_fallback);
