#include "df/LogManager.h"

#include "ClaimedFile.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <vector>

#include "df/Config.h"
#include "df/Platform.h"

namespace df {

LogManager::LogManager() : Manager("LogManager") {}

LogManager::~LogManager() {
    if (m_file) std::fclose(m_file);
}

LogManager& LogManager::getInstance() {
    static LogManager instance;
    return instance;
}

int LogManager::startUp() { return startUp(Config::logFileFromEnvironment()); }

int LogManager::startUp(const std::string& path, const FilesRead& read) {
    if (m_file) shutDown();
    // A second copy of the game started in the same folder logs beside the first, not over it.
    std::string chosen = path;
    std::string read_file;
    // The log is emptied as it opens: a file the game reads is never opened for it.
    auto claim_unless_read = [&read, &read_file, this](const std::string& name) {
        read_file = read.whatIs(name);
        return read_file.empty() ? claimFileForWriting(name, m_file) : ClaimResult::Failed;
    };
    ClaimResult claim = claim_unless_read(chosen);
    for (int copy = 2; claim == ClaimResult::Taken && copy <= MAX_COPIES; ++copy) {
        chosen = numberedPath(path, copy);
        claim = claim_unless_read(chosen);
    }
    if (!read_file.empty()) {
        std::fprintf(stderr, "LogManager: log file '%s' is %s, which the game reads; log lines are dropped\n",
                     chosen.c_str(), read_file.c_str());
    } else if (m_file) {
        m_path = chosen;
        if (chosen != path) {
            std::fprintf(stderr,
                         "LogManager: log file '%s' is in use by another copy of the game; this one logs to '%s'\n",
                         path.c_str(), chosen.c_str());
        }
    } else if (claim == ClaimResult::Taken) {
        std::fprintf(
            stderr,
            "LogManager: log file '%s' and %d more are in use by other copies of the game; log lines are dropped\n",
            path.c_str(), MAX_COPIES - 1);
    } else {
        // The game goes on without a log; say so once, where someone will see it.
        std::fprintf(stderr, "LogManager: cannot open log file '%s': %s; log lines are dropped\n", path.c_str(),
                     std::strerror(errno));
    }
    m_write_failure_reported = false;
    m_captured.clear();
    if (linkedPlatform().log_opened) linkedPlatform().log_opened();
    setStarted(true);
    return 0;
}

void LogManager::shutDown() {
    if (linkedPlatform().log_closing) linkedPlatform().log_closing();
    // A sound library thread may still be writing a line: the file closes between lines.
    const std::lock_guard<std::mutex> hold(m_write_lock);
    if (m_file) {
        if (std::fclose(m_file) != 0) noticeWriteFailure();
        m_file = nullptr;
    }
    m_path.clear();
    m_flush = false;
    setStarted(false);
}

void LogManager::flush() {
    const std::lock_guard<std::mutex> hold(m_write_lock);
    if (m_file && std::fflush(m_file) != 0) noticeWriteFailure();
}

void LogManager::noticeWriteFailure() {
    // A full disk fails every later line too: once is enough.
    if (m_write_failure_reported) return;
    m_write_failure_reported = true;
    std::fprintf(stderr, "LogManager: writing log file '%s' failed: %s; later log lines may be lost\n", m_path.c_str(),
                 std::strerror(errno));
}

void LogManager::setCapture(bool capture) {
    m_capture = capture;
    m_captured.clear();
}

int LogManager::writeLog(const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    const int written = writeFormatted("", fmt, args);
    va_end(args);
    return written;
}

int LogManager::writeFrom(const char* component, const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    const int written = writeFormatted(std::string(component) + ": ", fmt, args);
    va_end(args);
    return written;
}

void LogManager::tellPlayer(const char* component, const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    std::va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    if (length < 0) {
        va_end(args);
        return;
    }
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), fmt, args);
    va_end(args);
    writeFrom(component, "%s", text.data());
    flush();
    std::fprintf(stderr, "%s: %s\n", component, text.data());
    std::fflush(stderr);
}

int LogManager::writeFormatted(const std::string& prefix, const char* fmt, std::va_list args) {
    if (!m_file && !m_capture) return -1;

    std::va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    if (length < 0) return -1;
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), fmt, args);

    // Every call ends with a line end of the log's own after the text as given, so a text that
    // ends in one of its own leaves a blank line (the end-of-run block does).
    std::string line = prefix;
    line.append(text.data(), static_cast<size_t>(length));
    line += '\n';

    const std::lock_guard<std::mutex> hold(m_write_lock);
    if (m_capture) m_captured += line;
    if (!m_file) return -1;
    const size_t written = std::fwrite(line.data(), 1, line.size(), m_file);
    if (written != line.size() || (m_flush && std::fflush(m_file) != 0)) noticeWriteFailure();
    return static_cast<int>(written);
}

}  // namespace df
