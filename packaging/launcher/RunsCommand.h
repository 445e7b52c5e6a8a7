#pragma once

#include <string>
#include <vector>

#include "KeptRuns.h"
#include "LaunchPlan.h"

/// `delvix runs [--all] [--json]`: the table of the kept runs, best first (the best ten), or every
/// one in time order with --all; --json writes the same as JSON for scripts. Returns the exit status.
int runsCommand(const LaunchPlan& plan, const std::vector<std::string>& arguments);

/// The kept runs with their summaries (replaying those that have none), best first: number N of
/// `delvix runs` is element N - 1.
std::vector<KeptRun> rankedRuns(const LaunchPlan& plan);

/// The table's text for `runs`, each shown with its number in `ranked` (best first).
std::string runsTable(const std::vector<KeptRun>& shown, const std::vector<KeptRun>& ranked);
/// The same as JSON.
std::string runsJson(const std::vector<KeptRun>& shown, const std::vector<KeptRun>& ranked);
