#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// What the engine's core asks of the operating system, beside the stop signals (df/StopSignals.h):
// files claimed and created exclusively, what file a name leads to, and the process's id. One folder of engine/src/os/
// holds each system's answers (posix/); the core includes no system header of its own.

namespace df {

/// How claiming a file the game writes went.
enum class ClaimResult { Claimed, Taken, Failed };

/// Opens `path` for writing as this copy of the game's own file. A regular file is locked (an
/// advisory lock, held while `file` stays open) before it is emptied, so a second copy of the game
/// started in the same folder finds it Taken and leaves its text alone. Anything else (a device, a
/// FIFO) is opened as it is, without waiting: a FIFO that nobody reads fails at once. On Failed,
/// errno says why.
ClaimResult claimFileForWriting(const std::string& path, std::FILE*& file);

/// How creating a new, empty file went.
enum class CreateResult { Created, Exists, Failed };

/// Creates `path` empty, only when no file of that name exists (checked and created in one step,
/// so two copies of the game never both create it). On Failed, errno says why.
CreateResult createNewFile(const std::string& path);

/// A file as the file system knows it, whatever name leads to it: two names are one file when
/// their identities are equal, through links, relative names and "..".
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};

/// The identity of the file `path` leads to (a link is followed). False when there is none (no
/// such file, a loop of links, no access): errno then says why.
bool identifyFile(const std::string& path, FileIdentity& identity);

/// This process's id.
long processId();

}  // namespace df
