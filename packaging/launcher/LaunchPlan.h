#pragma once

#include <functional>
#include <string>

/// How the installed game is started for a player: where its program and run folder lie in the
/// installed tree, and where the player's own files go, after the desktop's folder conventions.
/// The player's own DRAGONFLY_LOG and DRAGONFLY_CONFIG always win; as the game runs in another
/// folder, relative ones are made absolute against the folder the player started from.
struct LaunchPlan {
    std::string game;        // the game's program
    std::string run_folder;  // the folder it runs in, beside the installed assets
    /// The folder of the log and the screenshots, to be made on first use; "" when the player's
    /// DRAGONFLY_LOG places the log, or no home folder can be found.
    std::string state_folder;
    /// The folder of the runs the game keeps (named in DRAGONFLY_KEEP_RUNS), in the player's
    /// state folder whoever names the log; "" when no home folder can be found.
    std::string runs_folder;
    /// The log to name in DRAGONFLY_LOG; "" when there is none to name.
    std::string log_file;
    /// The settings file to name in DRAGONFLY_CONFIG; "" when there is none to name.
    std::string config_file;
    /// Whether config_file is named only if it exists: the desktop's file, which a new player has
    /// not written, unlike a file the player named.
    bool config_only_if_present = false;
};

/// Reads one environment variable: null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

/// The plan for a tree installed under `prefix`, started from `working_folder` ("" if unknown). `home_fallback` is
/// the user's home folder from the user database, used when HOME is unset or not an absolute path.
/// XDG_STATE_HOME and XDG_CONFIG_HOME count only when absolute, as the desktop's conventions ask.
LaunchPlan planLaunch(const std::string& prefix, const std::string& working_folder, const EnvironmentLookup& lookup,
                      const std::string& home_fallback);
