/*
 * Turns the argument of the watch command into the path of one recording. No argument takes the
 * last of the folder's list, a short number is looked up in the ranking, and anything else is read
 * as a file name. Each failure prints its reason and returns an empty string, on which main stops.
 */
#include "WatchCommand.h"

#include <cstdio>
#include <filesystem>

#include "KeptRuns.h"
#include "RunsCommand.h"

namespace fs = std::filesystem;

namespace {

// At most nine digits, so std::stoul cannot overflow. A file named "3" is taken for a number;
// "./3" reaches it.
bool isNumber(const std::string& text) {
    return !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::string recordingToWatch(const LaunchPlan& plan, const std::vector<std::string>& arguments,
                             const std::string& working_folder) {
    if (arguments.size() > 1) {
        std::fprintf(stderr, "delvix watch: one run at a time (usage: delvix watch [N | FILE])\n");
        return "";
    }
    if (arguments.empty() || isNumber(arguments[0])) {
        if (plan.runs_folder.empty()) {
            std::fprintf(stderr, "delvix watch: no home folder, so no kept runs\n");
            return "";
        }
        if (arguments.empty()) {
            // The newest run needs no ranking, so nothing is replayed for it.
            const std::vector<KeptRun> runs = KeptRuns(plan.runs_folder).list();
            if (runs.empty()) std::fprintf(stderr, "delvix watch: no kept runs yet in %s\n", plan.runs_folder.c_str());
            return runs.empty() ? "" : runs.back().path;
        }
        const std::vector<KeptRun> ranked = rankedRuns(plan);
        const size_t number = std::stoul(arguments[0]);
        // Zero passes isNumber and must be stopped here, before number - 1 wraps round.
        if (number < 1 || number > ranked.size()) {
            std::fprintf(stderr, "delvix watch: there is no run %s; `delvix runs` lists the %zu kept\n",
                         arguments[0].c_str(), ranked.size());
            return "";
        }
        return ranked[number - 1].path;
    }
    const fs::path named = arguments[0];
    // Made absolute because main changes to the run folder before it starts the game.
    const fs::path path = named.is_absolute() || working_folder.empty() ? named : fs::path(working_folder) / named;
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        std::fprintf(stderr, "delvix watch: %s is no recording file\n", arguments[0].c_str());
        return "";
    }
    return path.lexically_normal().string();
}
