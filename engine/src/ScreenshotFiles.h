#pragma once

#include <string>
#include <vector>

namespace df {

/// Where the next screenshot goes: "screenshot-NNN" (from 001) in `directory`, the first number
/// for which neither the ".png" nor the ".txt" file exists yet, so earlier ones are never
/// overwritten. Returns the path without its extension. Two copies of the game may both be given
/// the same name: claimScreenshotPath is the one to write by.
std::string nextScreenshotPath(const std::string& directory);

/// Claims the next free screenshot name in `directory` ("screenshot-NNN", from 001): a file of
/// each of `extensions` (".png", ".txt") is created at once, each only when none of that name
/// exists, so neither an earlier screenshot nor one another copy of the game is saving is ever
/// written over. Returns the path without its extension, or "" when the directory takes no new
/// file.
std::string claimScreenshotPath(const std::string& directory, const std::vector<std::string>& extensions);

/// Removes the files of a claimed name, for a screenshot that could not be written.
void releaseScreenshotPath(const std::string& base, const std::vector<std::string>& extensions);

/// Where screenshots go: the directory the log file is in ("." for a bare file name, no log, or a
/// log that is no regular file: /dev/null's folder is no place for them).
std::string directoryOf(const std::string& log_path);

}  // namespace df
