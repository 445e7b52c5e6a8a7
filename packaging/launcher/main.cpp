// The command a player runs: starts the installed game from any folder. The game reads its assets
// from "../assets" beside the folder it runs in, so it is started in the installed run folder; its
// log and screenshots go to the player's state folder and its settings come from the player's
// config folder. The installed tree is found from this program's own place (<prefix>/games), so an
// unpacked tree works wherever it lies. Nothing here passes through a shell.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DailyRun.h"
#include "KeptRuns.h"
#include "LaunchPlan.h"
#include "RunReplay.h"
#include "RunsCommand.h"
#include "WatchCommand.h"

namespace fs = std::filesystem;

namespace {

std::string homeFromUserDatabase() {
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

// Makes the folder and any missing parents, each new one for the user alone, as the desktop's
// folder conventions ask.
bool makeFolders(const fs::path& folder) {
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return fs::is_directory(folder);
}

}  // namespace

int main(int argc, char** argv) {
    std::error_code error;
    const fs::path self = fs::canonical("/proc/self/exe", error);
    if (error) {
        std::fprintf(stderr, "delvix: cannot find where the game is installed: %s\n", error.message().c_str());
        return 1;
    }
    // A folder removed under the player's feet has no path; their relative names then stay as given.
    const fs::path working_folder = fs::current_path(error);
    const LaunchPlan plan = planLaunch(self.parent_path().parent_path().string(), working_folder.string(), std::getenv,
                                       homeFromUserDatabase());

    // `delvix runs` and `delvix watch` (see their files); anything else starts the game.
    const std::string command = argc > 1 ? argv[1] : "";
    const std::vector<std::string> command_arguments(argv + std::min(argc, 2), argv + argc);
    if (command == "runs") return runsCommand(plan, command_arguments);
    std::string watched;
    if (command == "watch") {
        watched = recordingToWatch(plan, command_arguments, working_folder.string());
        if (watched.empty()) return 1;
        argc = 1;
    }

    if (!plan.state_folder.empty() && !makeFolders(plan.state_folder)) {
        // The game still plays; its log says, on standard error, that it cannot be written.
        std::fprintf(stderr, "delvix: cannot make the folder %s: %s\n", plan.state_folder.c_str(),
                     std::strerror(errno));
    }
    if (!plan.log_file.empty()) setenv("DRAGONFLY_LOG", plan.log_file.c_str(), 1);
    if (!plan.config_file.empty() && (!plan.config_only_if_present || fs::exists(plan.config_file, error))) {
        setenv("DRAGONFLY_CONFIG", plan.config_file.c_str(), 1);
    }
    unsetenv("DRAGONFLY_WATCH");
    unsetenv("DRAGONFLY_KEEP_RUNS");
    if (!watched.empty()) {
        setenv("DRAGONFLY_WATCH", watched.c_str(), 1);
    } else if (!plan.runs_folder.empty()) {
        // The game records the start into the folder, unless the player's settings say otherwise.
        KeptRuns(plan.runs_folder).makeRoom([&plan](const std::string& run) { return replayForSummary(plan, run); });
        setenv("DRAGONFLY_KEEP_RUNS", plan.runs_folder.c_str(), 1);
    }

    if (chdir(plan.run_folder.c_str()) != 0) {
        std::fprintf(stderr, "delvix: cannot enter %s: %s\n", plan.run_folder.c_str(), std::strerror(errno));
        return 1;
    }
    // `delvix daily`: the day's run (DailyRun.h); the game's own arguments follow the word.
    const int first_game_argument = asksForDailyRun(argc, argv) ? prepareDailyRun(plan, working_folder.string()) : 1;

    std::vector<char*> arguments;
    arguments.push_back(const_cast<char*>(plan.game.c_str()));
    for (int i = first_game_argument; i < argc; ++i) arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    execv(plan.game.c_str(), arguments.data());
    std::fprintf(stderr, "delvix: cannot start %s: %s\n", plan.game.c_str(), std::strerror(errno));
    return 1;
}
