#pragma once

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "df/FilesRead.h"
#include "df/FormatCheck.h"
#include "df/Manager.h"

namespace df {

/// The engine's log file: "dragonfly.log", or the name in DRAGONFLY_LOG, or the configuration's
/// log_file. A log that cannot be opened is reported once on standard error as it starts; the game
/// goes on and log lines are dropped. The log is locked while open: a second copy of the game
/// given the same log writes to the next free name ("dragonfly-2.log") and says so on standard
/// error. Each start begins afresh: nothing of one start is left for the next.
class LogManager : public Manager {
public:
    static LogManager& getInstance();

    /// Opens the file named by the environment or the default name (Config::logFileFromEnvironment).
    int startUp() override;
    /// Opens `path` (truncating it), or, when another copy of the game holds it, the first of
    /// "NAME-2.ext" to "NAME-9.ext" that none holds. A FIFO nobody reads is not waited for. A
    /// name that leads to one of `read` (the replay, an asset) is refused before it is opened,
    /// with one line on standard error, as a log that cannot be opened is.
    int startUp(const std::string& path, const FilesRead& read = FilesRead());
    void shutDown() override;

    /// With flush on, every later line reaches the file at once, so the log is complete even when
    /// the process ends through exit().
    void setFlush(bool flush = true) { m_flush = flush; }
    bool getFlush() const { return m_flush; }

    /// Writes one printf-style line (the line end is added). Returns the number of bytes written,
    /// or -1 when no log is open. The game's own lines are written here.
    int writeLog(const char* fmt, ...) DF_PRINTF_FORMAT(2, 3);
    /// Writes one engine line, "<component>: <message>", the message printf-style. Every line the
    /// engine writes has this form and comes through here. Returns as writeLog does.
    int writeFrom(const char* component, const char* fmt, ...) DF_PRINTF_FORMAT(3, 4);

    /// How many copies of the game may log side by side from one log_file.
    static constexpr int MAX_COPIES = 9;

    /// The path of the open log, or "" when none is open.
    std::string getPath() const { return m_path; }

    /// Pushes buffered lines to the file now. A log the disk takes no more is said once on
    /// standard error, naming the file and the reason.
    void flush();

    /// Writes one engine line as writeFrom does and the same line on standard error, where the
    /// player sees it (a terminal front-end holds it until the terminal is restored; the web
    /// page shows it under its canvas): for what costs the player a run or a file.
    void tellPlayer(const char* component, const char* fmt, ...) DF_PRINTF_FORMAT(3, 4);

    /// With capture on, every line written from now on is also kept in memory, so tests read their
    /// own log even when several test processes share a working directory. It outlasts shutDown,
    /// so a test reads the last lines of a run it has ended: whoever turns it on turns it off.
    void setCapture(bool capture = true);
    const std::string& getCaptured() const { return m_captured; }

private:
    LogManager();
    int writeFormatted(const std::string& prefix, const char* fmt, std::va_list args);
    /// Says once on standard error that the log took a line no more (a full disk), with errno's reason.
    void noticeWriteFailure();
    ~LogManager() override;
    std::mutex m_write_lock;  // a platform's own threads (SFML's audio streams) log through here too
    std::FILE* m_file = nullptr;
    std::string m_path;
    bool m_flush = false;
    bool m_write_failure_reported = false;
    bool m_capture = false;
    std::string m_captured;
};

}  // namespace df
