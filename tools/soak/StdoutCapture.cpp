/*
 * Swaps descriptor 1 for a temporary file and keeps a duplicate of the real output for the report.
 * Each read flushes stdio, then takes the bytes between the last read position and the end of the
 * file.
 */
#include "StdoutCapture.h"

#include <unistd.h>

#include <cstdlib>

StdoutCapture::StdoutCapture() {
    std::fflush(stdout);
    m_capture = std::tmpfile();
    m_saved_stdout = dup(STDOUT_FILENO);
    if (m_capture == nullptr || m_saved_stdout < 0 || dup2(fileno(m_capture), STDOUT_FILENO) < 0) {
        std::perror("soak: cannot capture standard output");
        std::exit(1);
    }
    m_report = fdopen(dup(m_saved_stdout), "w");
    if (m_report == nullptr) {
        std::perror("soak: cannot reopen standard output");
        std::exit(1);
    }
    setvbuf(m_report, nullptr, _IOLBF, 0);
}

StdoutCapture::~StdoutCapture() {
    std::fflush(stdout);
    dup2(m_saved_stdout, STDOUT_FILENO);
    close(m_saved_stdout);
    std::fclose(m_report);
    std::fclose(m_capture);
}

std::string StdoutCapture::takeNew() {
    // Whatever the game left in stdio's buffer counts as printed in this frame too.
    std::fflush(stdout);
    const off_t end = lseek(fileno(m_capture), 0, SEEK_END);
    std::string text;
    if (end > m_read) {
        text.resize(static_cast<size_t>(end - m_read));
        // The descriptor shares its offset with standard output; pread leaves that offset at the
        // end, where the next print belongs.
        const ssize_t got = pread(fileno(m_capture), text.data(), text.size(), m_read);
        text.resize(got > 0 ? static_cast<size_t>(got) : 0);
        // Advances by the bytes actually read, so a short read leaves the rest for the next call.
        m_read += static_cast<long>(text.size());
    }
    return text;
}
