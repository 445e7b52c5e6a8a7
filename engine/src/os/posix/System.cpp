// The core's requests of a POSIX system (os/System.h).
#include "os/System.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace df {

namespace {

ClaimResult failWith(int fd, int error) {
    close(fd);
    errno = error;
    return ClaimResult::Failed;
}

}  // namespace

ClaimResult claimFileForWriting(const std::string& path, std::FILE*& file) {
    file = nullptr;
    // Not truncated yet: the file may be another copy's.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return ClaimResult::Failed;
    struct stat status {};
    if (fstat(fd, &status) != 0) return failWith(fd, errno);
    if (S_ISREG(status.st_mode)) {
        if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            close(fd);
            return ClaimResult::Taken;
        }
        // A file system without locks still gets its file written, as before there were any.
        if (ftruncate(fd, 0) != 0) return failWith(fd, errno);
    }
    // Writes wait as they always did; only the open had to not.
    const int flags = fcntl(fd, F_GETFL);
    if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) return failWith(fd, errno);
    file = fdopen(fd, "w");
    if (!file) return failWith(fd, errno);
    return ClaimResult::Claimed;
}

CreateResult createNewFile(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno == EEXIST ? CreateResult::Exists : CreateResult::Failed;
    close(fd);
    return CreateResult::Created;
}

bool identifyFile(const std::string& path, FileIdentity& identity) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return false;
    identity.device = static_cast<std::uint64_t>(status.st_dev);
    identity.inode = static_cast<std::uint64_t>(status.st_ino);
    return true;
}

long processId() { return static_cast<long>(getpid()); }

}  // namespace df
