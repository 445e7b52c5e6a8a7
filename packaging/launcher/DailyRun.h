#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "LaunchPlan.h"

/// `delvix daily`: today's run, the day's seed for every player (core/DailySeed.h), played in the
/// window or the terminal as ever and recorded, so it can be sent to a board. No network is used.
struct DailyRun {
    std::string day;  // "YYYY-MM-DD", in UTC
    unsigned int seed = 0;
    /// Where the game records the run: "daily-DAY.rec" in the player's state folder (beside the
    /// log), or "daily-DAY-2.rec" and on when a run of that day is already kept there.
    std::string recording;
};

/// Whether the player typed `delvix daily` (the game's own arguments follow it).
bool asksForDailyRun(int argc, char** argv);

/// The day's run at `now`, recorded beside the player's log (in `working_folder` when the plan
/// has no log). `exists` tells whether a file is there already.
DailyRun planDailyRun(std::time_t now, const LaunchPlan& plan, const std::string& working_folder,
                      const std::function<bool(const std::string&)>& exists);

/// Readies the game's start for the day's run at this moment (DRAGONFLY_SEED, DRAGONFLY_RECORD)
/// and tells the player on standard error where the run is recorded. Returns the index in argv
/// of the game's first own argument.
int prepareDailyRun(const LaunchPlan& plan, const std::string& working_folder);
