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

    /// CPU time of every thread so far, in seconds; -1 when the process is gone. Counted to the
    /// nanosecond from the scheduler's figures of each live thread where the kernel keeps them
    /// (a thread that has ended counts no more), else in the clock ticks of user plus system time.
    double cpuSeconds() const;

    /// The CPU the process burns over the next `seconds` (this call sleeps that long), in percent
    /// of one core; -1 when the process is gone.
    double cpuPercentOver(double seconds) const;

    /// The median of `windows` such readings of `seconds` each, taken one after another: a spell
    /// in which the shared machine kept the process from running as it would counts once, not in
    /// full. -1 when the process went meanwhile.
    double cpuPercentMedianOver(int windows, double seconds) const;

private:
    // The run time of every live thread, from /proc/<pid>/task/*/schedstat; -1 without them.
    double scheduledSeconds() const;

    std::string m_dir;
};
