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

void writeAll(int fd, const char* bytes, ssize_t count) {
    while (count > 0) {
        const ssize_t written = write(fd, bytes, static_cast<size_t>(count));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes += written;
        count -= written;
    }
}

}  // namespace

bool HeldOutput::hold(int tty_fd, std::string& why) {
    const bool out = leadsTo(STDOUT_FILENO, tty_fd);
    const bool err = leadsTo(STDERR_FILENO, tty_fd);
    if (!out && !err) return true;
    m_kept = makeKeepFile();
    if (m_kept < 0) {
        why = std::strerror(errno);
        return false;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    if (out) m_saved_out = redirect(STDOUT_FILENO, m_kept);
    if (err) m_saved_err = redirect(STDERR_FILENO, m_kept);
    return true;
}

void HeldOutput::release() {
    if (m_kept < 0) return;
    if (m_saved_out >= 0) dup2(m_saved_out, STDOUT_FILENO);
    if (m_saved_err >= 0) dup2(m_saved_err, STDERR_FILENO);
    // Both led to the terminal, so everything kept goes out there in the order it came.
    const int shown_on = m_saved_out >= 0 ? STDOUT_FILENO : STDERR_FILENO;
    char buffer[4096];
    off_t offset = 0;
    for (;;) {
        const ssize_t count = pread(m_kept, buffer, sizeof buffer, offset);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        writeAll(shown_on, buffer, count);
        offset += count;
    }
    if (m_saved_out >= 0) close(m_saved_out);
    if (m_saved_err >= 0) close(m_saved_err);
    close(m_kept);
    m_kept = m_saved_out = m_saved_err = -1;
}

}  // namespace df::priv
