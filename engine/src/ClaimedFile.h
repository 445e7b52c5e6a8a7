#pragma once

#include <string>

#include "os/System.h"

namespace df {

// claimFileForWriting and its ClaimResult are the operating system's part (os/System.h).

/// `path` with "-N" before its extension: "logs/dragonfly.log", 2 gives "logs/dragonfly-2.log".
std::string numberedPath(const std::string& path, int number);

}  // namespace df
