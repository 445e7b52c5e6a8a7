#pragma once

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// How to start a program: its arguments (the first names it, found on PATH unless it holds a
/// '/'), the directory it works in, changes to the environment (a name without value is
/// removed), files for its standard output and error ("" keeps the starter's own) and the signal
/// it gets when the starter ends.
struct ChildLaunch {
    std::vector<std::string> arguments;
    std::string directory;
    std::map<std::string, std::optional<std::string>> environment;
    std::string output_file;
    std::string error_file;
    /// A descriptor of the starter's (a pipe, say) for standard output, in place of output_file.
    int output_fd = -1;
    int parent_death_signal = SIGKILL;
};

/// A program a test, tool or benchmark started. It ends with its starter, even when that is
/// killed, and is stopped when this object goes. Descriptors the starter opened without
/// close-on-exec are the program's too.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Starts the program. Returns false, with the reason in `why`, when it cannot be run.
    bool start(const ChildLaunch& launch, std::string& why);

    /// Whether it is still running (an ended program is reaped here).
    bool running();
    /// The process id while it runs (or until it is reaped), else -1.
    pid_t pid() const { return m_ended ? -1 : m_pid; }
    /// Waits up to `limit` for it to end. Returns whether it did.
    bool waitForExit(std::chrono::milliseconds limit);
    /// Ends it (SIGTERM, then SIGKILL if it lingers) unless it has ended already.
    void stop();
    /// Sends it `signal_number` while it runs. Returns whether it was sent.
    bool sendSignal(int signal_number);

    /// The exit status of an ended program, or -1 while it runs or when a signal ended it.
    int exitStatus() const;
    /// The signal that ended it, or 0 while it runs or when it exited.
    int endSignal() const;
    /// "exit status N", "killed by signal N" or "still running", for messages.
    std::string describeEnd() const;

private:
    pid_t m_pid = -1;
    bool m_ended = false;
    int m_wait_status = 0;
};
