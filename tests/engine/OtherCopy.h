#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

/// Holds a file as another copy of the game writing it does: open, with its lock taken.
class OtherCopy {
public:
    explicit OtherCopy(const std::string& path) : m_fd(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)) {
        m_locked = m_fd >= 0 && flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~OtherCopy() {
        if (m_fd >= 0) close(m_fd);
    }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    /// Whether it holds the lock (a test asserts this before it counts on it).
    bool holds() const { return m_locked; }

private:
    int m_fd;
    bool m_locked = false;
};
