/*
 * Asks stat() for a path's device and inode, the pair by which two names of one file compare
 * equal.
 */
#include "FileIdentity.h"

#include <sys/stat.h>

namespace df {

bool identifyFile(const std::string& path, FileIdentity& identity) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return false;
    identity.device = static_cast<std::uint64_t>(status.st_dev);
    identity.inode = static_cast<std::uint64_t>(status.st_ino);
    return true;
}

}  // namespace df
