#pragma once

#include <string>
#include <vector>

namespace df {

/// Claims the next free screenshot name in `directory` ("screenshot-NNN", from 001): a file of
/// each of `extensions` (".png", ".txt") is created at once, each only when none of that name
/// exists, so neither an earlier screenshot nor one another copy of the game is saving is ever
/// written over. Returns the path without its extension, or "" when the directory takes no new
/// file (errno then says why).
std::string claimScreenshotPath(const std::string& directory, const std::vector<std::string>& extensions);

/// Says `failure` ("Warning! No screenshot can be written in 'logs'"), with the system's reason for
/// `error` (an errno value) after it, in the log and on standard error where the player sees it.
/// Said once for each failure and reason: a player pressing F12 again learns nothing new.
void tellScreenshotFailure(const char* component, const std::string& failure, int error);

/// Removes the files of a claimed name, for a screenshot that could not be written.
void releaseScreenshotPath(const std::string& base, const std::vector<std::string>& extensions);

/// Where screenshots go: the directory the log file is in ("." for a bare file name, no log, or a
/// log that is no regular file: /dev/null's folder is no place for them).
std::string directoryOf(const std::string& log_path);

}  // namespace df
