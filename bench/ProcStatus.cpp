#include "ProcStatus.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

ProcStatus::ProcStatus(pid_t pid) : m_dir(pid == 0 ? std::string("/proc/self") : "/proc/" + std::to_string(pid)) {}

double ProcStatus::memoryMb(const std::string& field) const {
    std::ifstream status(m_dir + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, field.size() + 1, field + ":") != 0) continue;
        std::istringstream value(line.substr(field.size() + 1));
        double kilobytes = -1;
        value >> kilobytes;
        return kilobytes < 0 ? -1 : kilobytes / 1024.0;
    }
    return -1;
}

double ProcStatus::mappedMb(const std::string& path_part) const {
    std::ifstream smaps(m_dir + "/smaps");
    if (!smaps) return -1;
    // Each mapping starts with a line "start-end perms offset dev inode [path]", followed by
    // "Key: value kB" lines; the header is the only line whose first word holds a '-'.
    bool counted = false;
    double kilobytes = 0;
    for (std::string line; std::getline(smaps, line);) {
        const std::string first_word = line.substr(0, line.find(' '));
        if (first_word.find('-') != std::string::npos) {
            counted = line.find(path_part) != std::string::npos;
        } else if (counted && line.compare(0, 4, "Rss:") == 0) {
            kilobytes += std::stod(line.substr(4));
        }
    }
    return kilobytes / 1024.0;
}

double ProcStatus::cpuSeconds() const {
    // Ticks are 10 ms: over the few seconds a benchmark watches an idle game, one tick more or
    // less is a sixth of a percent of a core, as much as the differences it looks for.
    const double scheduled = scheduledSeconds();
    if (scheduled >= 0) return scheduled;
    std::ifstream stat_file(m_dir + "/stat");
    std::string text;
    if (!std::getline(stat_file, text)) return -1;
    // The name in parentheses may hold spaces; the fields after it are plain numbers, and user
    // and system time are the 12th and 13th of them.
    const size_t name_end = text.rfind(')');
    if (name_end == std::string::npos) return -1;
    std::istringstream fields(text.substr(name_end + 2));
    std::string field;
    for (int skipped = 0; skipped < 11; ++skipped) fields >> field;
    long long user_ticks = 0;
    long long system_ticks = 0;
    if (!(fields >> user_ticks >> system_ticks)) return -1;
    return static_cast<double>(user_ticks + system_ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double ProcStatus::scheduledSeconds() const {
    std::error_code error;
    std::filesystem::directory_iterator tasks(m_dir + "/task", error);
    if (error) return -1;
    long long nanoseconds = 0;
    bool any = false;
    for (const auto& task : tasks) {
        // The first field is the time the thread has run, in nanoseconds.
        std::ifstream schedstat(task.path() / "schedstat");
        long long ran = 0;
        if (!(schedstat >> ran)) continue;
        nanoseconds += ran;
        any = true;
    }
    return any ? static_cast<double>(nanoseconds) / 1e9 : -1;
}

double ProcStatus::cpuPercentOver(double seconds) const {
    using Clock = std::chrono::steady_clock;
    const double cpu_before = cpuSeconds();
    const Clock::time_point wall_before = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double cpu_after = cpuSeconds();
    const double wall = std::chrono::duration<double>(Clock::now() - wall_before).count();
    // Each reading is taken from /proc afresh; either may fail once the process has gone.
    // cppcheck-suppress knownConditionTrueFalse
    if (cpu_before < 0 || cpu_after < 0) return -1;
    return 100.0 * (cpu_after - cpu_before) / wall;
}

double ProcStatus::cpuPercentMedianOver(int windows, double seconds) const {
    std::vector<double> readings;
    for (int window = 0; window < windows; ++window) {
        const double percent = cpuPercentOver(seconds);
        if (percent < 0) return -1;
        readings.push_back(percent);
    }
    if (readings.empty()) return -1;
    std::sort(readings.begin(), readings.end());
    const size_t middle = readings.size() / 2;
    return readings.size() % 2 == 1 ? readings[middle] : (readings[middle - 1] + readings[middle]) / 2;
}
