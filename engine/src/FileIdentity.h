#pragma once

#include <cstdint>
#include <string>

namespace df {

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

}  // namespace df
