#pragma once

#include <string>
#include <vector>

#include "KeptRuns.h"
#include "LaunchPlan.h"

/// Replays `recording` with the installed game, headless, as fast as it goes and silent, its
/// settings and log in a scratch folder of its own that is removed afterwards, and reads the
/// end-of-run lines it prints. A file without its end line counts as cut short.
RunSummary replayForSummary(const LaunchPlan& plan, const std::string& recording);

/// The runs of the game's end-of-run lines in `output` ("You died — 12 coins; 40 time survived; 2
/// max level reached."), in order; other lines are skipped.
std::vector<RunResult> endOfRunResults(const std::string& output);

/// Whether the recording at `path` lacks its end line: the game that wrote it never ended it.
bool recordingIsCut(const std::string& path);
