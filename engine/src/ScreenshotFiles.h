#pragma once

#include <string>

namespace df {

/// Where the next screenshot goes: "screenshot-NNN" (from 001) in `directory`, the first number
/// for which neither the ".png" nor the ".txt" file exists yet, so earlier ones are never
/// overwritten. Returns the path without its extension.
std::string nextScreenshotPath(const std::string& directory);

/// The directory the log file is in ("." for a bare file name or no log).
std::string directoryOf(const std::string& log_path);

}  // namespace df
