/*
 * Points the stream's descriptor at a temporary file with dup2, so what is printed lands there
 * until the destructor puts the saved descriptor back. Each read returns only the bytes past
 * m_read, then moves it on.
 */
#include "OutputCapture.h"

#include <unistd.h>

#include <cstdlib>

OutputCapture::OutputCapture(std::FILE* stream) : m_stream(stream) {
    // Text buffered before the capture belongs to the real stream; unflushed, it would land in the
    // file.
    std::fflush(m_stream);
    const int target = fileno(m_stream);
    m_capture = std::tmpfile();
    m_saved = dup(target);
    if (m_capture == nullptr || m_saved < 0 || dup2(fileno(m_capture), target) < 0) {
        std::perror("OutputCapture: cannot capture the output");
        std::exit(1);
    }
    m_report = fdopen(dup(m_saved), "w");
    if (m_report == nullptr) {
        std::perror("OutputCapture: cannot reopen the output");
        std::exit(1);
    }
    setvbuf(m_report, nullptr, _IOLBF, 0);
}

OutputCapture::~OutputCapture() {
    std::fflush(m_stream);
    dup2(m_saved, fileno(m_stream));
    close(m_saved);
    std::fclose(m_report);
    std::fclose(m_capture);
}

std::string OutputCapture::takeNew() {
    // Whatever the game left in stdio's buffer counts as printed in this frame too.
    std::fflush(m_stream);
    const off_t end = lseek(fileno(m_capture), 0, SEEK_END);
    std::string text;
    if (end > m_read) {
        text.resize(static_cast<size_t>(end - m_read));
        // pread leaves the offset alone, which the captured descriptor shares, so the next print
        // still appends.
        const ssize_t got = pread(fileno(m_capture), text.data(), text.size(), m_read);
        text.resize(got > 0 ? static_cast<size_t>(got) : 0);
        m_read += static_cast<long>(text.size());
    }
    return text;
}
