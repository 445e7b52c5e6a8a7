#include "DailyRun.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/DailySeed.h"

namespace fs = std::filesystem;

namespace {

// A player plays the day as often as they like; each run keeps its own recording.
constexpr int MAX_RECORDINGS_A_DAY = 1000;

}  // namespace

bool asksForDailyRun(int argc, char** argv) { return argc >= 2 && std::strcmp(argv[1], "daily") == 0; }

DailyRun planDailyRun(std::time_t now, const LaunchPlan& plan, const std::string& working_folder,
                      const std::function<bool(const std::string&)>& exists) {
    const CalendarDay today = CalendarDay::utcDayOf(now);
    DailyRun run;
    run.day = today.toText();
    run.seed = dailySeed(today);

    const fs::path folder = !plan.state_folder.empty() ? fs::path(plan.state_folder)
                            : !plan.log_file.empty()   ? fs::path(plan.log_file).parent_path()
                                                       : fs::path(working_folder);
    const std::string stem = "daily-" + run.day;
    run.recording = (folder / (stem + ".rec")).string();
    // The last name is taken again when every one before is; the game then refuses nothing, but
    // a thousand runs of one day are the player's to tidy.
    for (int copy = 2; copy <= MAX_RECORDINGS_A_DAY && exists(run.recording); ++copy) {
        run.recording = (folder / (stem + "-" + std::to_string(copy) + ".rec")).string();
    }
    return run;
}

int prepareDailyRun(const LaunchPlan& plan, const std::string& working_folder) {
    const DailyRun daily = planDailyRun(std::time(nullptr), plan, working_folder, [](const std::string& path) {
        std::error_code unknown;
        return fs::exists(path, unknown);
    });
    setenv("DRAGONFLY_SEED", std::to_string(daily.seed).c_str(), 1);
    setenv("DRAGONFLY_RECORD", daily.recording.c_str(), 1);
    std::fprintf(stderr, "delvix: the run of %s (seed %u) is recorded to %s\n", daily.day.c_str(), daily.seed,
                 daily.recording.c_str());
    return 2;
}
