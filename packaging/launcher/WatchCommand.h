#pragma once

#include <string>
#include <vector>

#include "LaunchPlan.h"

/// `delvix watch [N | FILE]`: which recording to watch. N is the number `delvix runs` gives it
/// (best first); FILE a recording, read from the folder the player started in; nothing, the newest
/// kept run. Returns the recording's absolute path, or "" having said on standard error why none.
std::string recordingToWatch(const LaunchPlan& plan, const std::vector<std::string>& arguments,
                             const std::string& working_folder);
