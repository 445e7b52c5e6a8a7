#pragma once

#include <string>

#include <sys/types.h>

/// What the kernel tells of a running process through /proc.
class ProcStatus {
public:
    /// The process `pid`; 0 is this process.
    explicit ProcStatus(pid_t pid = 0);

    /// A size line of /proc/<pid>/status ("VmRSS", "VmHWM") in megabytes (MiB); -1 when the
    /// process or the line is not there.
    double memoryMb(const std::string& field) const;

    /// Resident megabytes of the mappings whose file path contains `path_part` (summed over
    /// /proc/<pid>/smaps); 0 when none, -1 when the process is gone.
    double mappedMb(const std::string& path_part) const;

    /// User plus system CPU time of every thread so far, in seconds; -1 when the process is gone.
    double cpuSeconds() const;

    /// The CPU the process burns over the next `seconds` (this call sleeps that long), in percent
    /// of one core; -1 when the process is gone.
    double cpuPercentOver(double seconds) const;

private:
    std::string m_dir;
};
