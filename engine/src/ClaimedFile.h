#pragma once

#include <cstdio>
#include <string>

namespace df {

/// How claiming a file the game writes went.
enum class ClaimResult { Claimed, Taken, Failed };

/// Opens `path` for writing as this copy of the game's own file. A regular file is locked (an
/// advisory lock, held while `file` stays open) before it is emptied, so a second copy of the game
/// started in the same folder finds it Taken and leaves its text alone. Anything else (a device, a
/// FIFO) is opened as it is, without waiting: a FIFO that nobody reads fails at once. On Failed,
/// errno says why.
ClaimResult claimFileForWriting(const std::string& path, std::FILE*& file);

/// `path` with "-N" before its extension: "logs/dragonfly.log", 2 gives "logs/dragonfly-2.log".
std::string numberedPath(const std::string& path, int number);

}  // namespace df
