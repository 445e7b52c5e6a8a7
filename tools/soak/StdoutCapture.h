#pragma once

#include <cstdio>
#include <string>

/// Sends the process's standard output to a temporary file, so the soak can read what the game
/// prints frame by frame; the soak's own report goes to the real standard output through report().
class StdoutCapture {
public:
    /// Starts capturing. Fatal (a message on standard error, status 1) when the descriptors
    /// cannot be rearranged.
    StdoutCapture();
    /// Puts the real standard output back.
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    /// What was printed since the last call.
    std::string takeNew();

    /// The real standard output.
    std::FILE* report() const { return m_report; }

private:
    std::FILE* m_capture = nullptr;
    std::FILE* m_report = nullptr;
    int m_saved_stdout = -1;
    long m_read = 0;
};
