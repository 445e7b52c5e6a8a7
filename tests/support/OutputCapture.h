#pragma once

#include <cstdio>
#include <string>

/// Sends the process's standard output (or error) to a temporary file, so a test or the soak can
/// read what the game prints frame by frame; their own report goes to the real stream through
/// report(). Captures of one stream do not nest.
class OutputCapture {
public:
    /// Starts capturing `stream` (stdout or stderr). Fatal (a message on standard error, status
    /// 1) when the descriptors cannot be rearranged.
    explicit OutputCapture(std::FILE* stream = stdout);
    /// Puts the real stream back.
    ~OutputCapture();
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    /// What was printed since the last call.
    std::string takeNew();

    /// The real stream.
    std::FILE* report() const { return m_report; }

private:
    std::FILE* m_stream = nullptr;
    std::FILE* m_capture = nullptr;
    std::FILE* m_report = nullptr;
    int m_saved = -1;
    long m_read = 0;
};
