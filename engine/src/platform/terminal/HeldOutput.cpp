#include "platform/terminal/HeldOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace df::priv {
namespace {

// Whether `fd` is open on the terminal open as `tty_fd`: the same device, or (for /dev/tty,
// a device of its own that stands for it) the terminal that controls this process's session.
bool leadsTo(int fd, int tty_fd) {
    if (!isatty(fd)) return false;
    struct stat target {};
    struct stat terminal {};
    if (fstat(fd, &target) == 0 && fstat(tty_fd, &terminal) == 0 && target.st_rdev == terminal.st_rdev) return true;
    const pid_t session = tcgetsid(tty_fd);
    return session != -1 && tcgetsid(fd) == session;
}

// A pipe or a socket: whatever reads it may write it on to the terminal.
bool isPipe(int fd) {
    struct stat target {};
    return fstat(fd, &target) == 0 && (S_ISFIFO(target.st_mode) || S_ISSOCK(target.st_mode));
}

bool needsHolding(int fd, int tty_fd) { return leadsTo(fd, tty_fd) || isPipe(fd); }

// Whether standard output and error lead to one place: the terminal, or one pipe (`2>&1 | cat`).
bool onePlace(int tty_fd) {
    if (leadsTo(STDOUT_FILENO, tty_fd) && leadsTo(STDERR_FILENO, tty_fd)) return true;
    struct stat out {};
    struct stat err {};
    return fstat(STDOUT_FILENO, &out) == 0 && fstat(STDERR_FILENO, &err) == 0 && out.st_dev == err.st_dev &&
           out.st_ino == err.st_ino;
}

// An unnamed file in the temporary folder, gone with the process.
int makeKeepFile() {
    const char* folder = std::getenv("TMPDIR");
    if (!folder || !*folder) folder = "/tmp";
    const int fd = ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    FILE* file = std::tmpfile();  // for a file system without O_TMPFILE
    if (!file) return -1;
    const int copy = fcntl(fileno(file), F_DUPFD_CLOEXEC, 0);
    std::fclose(file);
    return copy;
}

// Points `fd` at `kept` and returns a copy of what it was.
int redirect(int fd, int kept) {
    const int saved = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (saved >= 0) dup2(kept, fd);
    return saved;
}

// Writes all of `bytes`; returns 0 or the errno of the write that failed.
int writeAll(int fd, const char* bytes, ssize_t count) {
    while (count > 0) {
        const ssize_t written = write(fd, bytes, static_cast<size_t>(count));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? errno : EIO;
        bytes += written;
        count -= written;
    }
    return 0;
}

// Writes everything `kept` holds to `fd`; returns 0 or the errno of a write that failed.
int writeKept(int kept, int fd) {
    char buffer[4096];
    off_t offset = 0;
    for (;;) {
        const ssize_t count = pread(kept, buffer, sizeof buffer, offset);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return 0;
        const int error = writeAll(fd, buffer, count);
        if (error != 0) return error;
        offset += count;
    }
}

}  // namespace

bool HeldOutput::hold(int tty_fd, std::string& why) {
    const bool out = needsHolding(STDOUT_FILENO, tty_fd);
    const bool err = needsHolding(STDERR_FILENO, tty_fd);
    if (!out && !err) return true;
    std::fflush(stdout);
    std::fflush(stderr);
    const bool shared = out && err && onePlace(tty_fd);
    if (out) m_out.kept = makeKeepFile();
    if (err) m_err.kept = shared ? m_out.kept : makeKeepFile();
    if ((out && m_out.kept < 0) || (err && m_err.kept < 0)) {
        why = std::strerror(errno);
        giveBackStreams();
        return false;
    }
    if (out) m_out.saved = redirect(STDOUT_FILENO, m_out.kept);
    if (err) m_err.saved = redirect(STDERR_FILENO, m_err.kept);
    return true;
}

int HeldOutput::release() {
    if (!isHolding()) return 0;
    if (m_out.saved >= 0) dup2(m_out.saved, STDOUT_FILENO);
    if (m_err.saved >= 0) dup2(m_err.saved, STDERR_FILENO);
    int error = 0;
    if (m_out.kept >= 0) error = writeKept(m_out.kept, STDOUT_FILENO);
    if (m_err.kept >= 0 && m_err.kept != m_out.kept) {
        const int err_error = writeKept(m_err.kept, STDERR_FILENO);
        if (error == 0) error = err_error;
    }
    giveBackStreams();
    return error;
}

void HeldOutput::giveBackStreams() {
    if (m_out.saved >= 0) dup2(m_out.saved, STDOUT_FILENO);
    if (m_err.saved >= 0) dup2(m_err.saved, STDERR_FILENO);
    for (Stream* stream : {&m_out, &m_err}) {
        if (stream->saved >= 0) close(stream->saved);
        stream->saved = -1;
    }
    if (m_err.kept >= 0 && m_err.kept != m_out.kept) close(m_err.kept);
    if (m_out.kept >= 0) close(m_out.kept);
    m_out.kept = m_err.kept = -1;
}

}  // namespace df::priv
