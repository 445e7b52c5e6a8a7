/*
 * Lists the kept runs as a fixed-width table or as JSON. runsCommand checks the options, has
 * rankedRuns read the folder, fill in the summaries and sort the result, then picks what to show
 * and hands it to runsTable or runsJson together with the full ranking. Both lists travel together
 * because a run's number is its place in the full ranking, whatever part or order is shown. The
 * watch command looks its numbers up through the same rankedRuns, so both count alike.
 */
#include "RunsCommand.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include "RunReplay.h"

namespace {

constexpr size_t TABLE_RUNS = KeptRuns::BEST_KEPT;

// Finds the run by its path and counts from 1; 0 means it is not in the ranking, which cannot
// happen for the lists runsCommand passes, as they are taken from it.
int rankOf(const KeptRun& run, const std::vector<KeptRun>& ranked) {
    for (size_t i = 0; i < ranked.size(); ++i) {
        if (ranked[i].path == run.path) return static_cast<int>(i) + 1;
    }
    return 0;
}

// The format gives 16 characters for a four-digit year, which is the width of the table's
// "started" column.
std::string localTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// JSON gets UTC, marked by the Z, so a script reads the same moment whatever time zone the machine
// is set to.
std::string utcTime(std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// An empty note means nothing needs saying: the recording is whole and at least one run ended in
// it. Whole with no results still gets a note, or its row of dashes would go unexplained.
const char* endingNote(const RunSummary& summary) {
    switch (summary.ending) {
        case RunSummary::Ending::Whole:
            return summary.runs.empty() ? "no run ended" : "";
        case RunSummary::Ending::Cut:
            return "cut short";
        case RunSummary::Ending::Unplayable:
            return "does not play";
    }
    return "";
}

const char* endingName(RunSummary::Ending ending) {
    switch (ending) {
        case RunSummary::Ending::Whole:
            return "whole";
        case RunSummary::Ending::Cut:
            return "cut";
        case RunSummary::Ending::Unplayable:
            return "unplayable";
    }
    return "unplayable";
}

// The attribute has the compiler check the arguments against the format, as it does for printf.
// Text past 255 characters is cut off, so only short, bounded pieces belong here; paths do not.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatted(const char* format, ...) {
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    return line;
}

}  // namespace

std::vector<KeptRun> rankedRuns(const LaunchPlan& plan) {
    const KeptRuns folder(plan.runs_folder);
    std::vector<KeptRun> runs = folder.list();
    folder.summarizeAll(runs, [&plan](const std::string& recording) { return replayForSummary(plan, recording); });
    return KeptRuns::bestFirst(runs);
}

std::string runsTable(const std::vector<KeptRun>& shown, const std::vector<KeptRun>& ranked) {
    // 72 columns at most: the widest seed, numbers of six digits.
    std::string table =
        formatted("%3s  %-16s  %10s  %6s  %6s  %5s\n", "#", "started", "seed", "coins", "time", "level");
    for (const KeptRun& run : shown) {
        // The head is 3 + 2 + 16 + 2 + 10 = 33 characters and the figures add 23. The longest
        // note, "does not play" with its two spaces, brings a row to 71.
        const std::string head =
            formatted("%3d  %-16s  %10u", rankOf(run, ranked), localTime(run.start).c_str(), run.seed);
        // One recording can hold several runs. Three results give three rows: the first carries
        // number, start and seed, the other two this blank of equal width, so the figures stay in
        // their columns.
        const std::string blank(head.size(), ' ');
        const std::string note = endingNote(run.summary);
        if (run.summary.runs.empty()) {
            table += head + formatted("  %6s  %6s  %5s", "-", "-", "-") + (note.empty() ? "" : "  " + note) + "\n";
            continue;
        }
        for (size_t i = 0; i < run.summary.runs.size(); ++i) {
            const RunResult& result = run.summary.runs[i];
            // The note tells how the recording as a whole ended, so it stands once, after its last
            // run.
            const bool last = i + 1 == run.summary.runs.size();
            table += (i == 0 ? head : blank) +
                     formatted("  %6d  %6d  %5d", result.coins, result.time_survived, result.max_level) +
                     (last && !note.empty() ? "  " + note : "") + "\n";
        }
    }
    return table;
}

// ordered_json keeps the keys in the order written here, where plain json would sort them by name.
std::string runsJson(const std::vector<KeptRun>& shown, const std::vector<KeptRun>& ranked) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const KeptRun& run : shown) {
        nlohmann::ordered_json results = nlohmann::ordered_json::array();
        for (const RunResult& result : run.summary.runs) {
            results.push_back(
                {{"coins", result.coins}, {"time_survived", result.time_survived}, {"max_level", result.max_level}});
        }
        list.push_back({{"number", rankOf(run, ranked)},
                        {"file", run.path},
                        {"started", utcTime(run.start)},
                        {"seed", run.seed},
                        {"ending", endingName(run.summary.ending)},
                        {"runs", results}});
    }
    // Paths are the player's bytes: any that are no UTF-8 are shown with a stand-in character.
    return nlohmann::ordered_json{{"runs", list}}.dump(2, ' ', false,
                                                       nlohmann::ordered_json::error_handler_t::replace) +
           "\n";
}

// Returns 2 for an unknown option, 1 without a runs folder and 0 otherwise, an empty folder
// included. The options are checked first, so a mistyped one is reported before any recording is
// replayed.
int runsCommand(const LaunchPlan& plan, const std::vector<std::string>& arguments) {
    bool all = false;
    bool json = false;
    for (const std::string& argument : arguments) {
        if (argument == "--all") {
            all = true;
        } else if (argument == "--json") {
            json = true;
        } else {
            std::fprintf(stderr, "delvix runs: unknown option '%s' (usage: delvix runs [--all] [--json])\n",
                         argument.c_str());
            return 2;
        }
    }
    if (plan.runs_folder.empty()) {
        std::fprintf(stderr, "delvix runs: no home folder, so no kept runs\n");
        return 1;
    }
    const std::vector<KeptRun> ranked = rankedRuns(plan);
    std::vector<KeptRun> shown;
    if (all) {
        // Sorts a copy: ranked must stay best first, since the numbers are read from it.
        shown = ranked;
        // Names sort by start time: oldest first.
        std::sort(shown.begin(), shown.end(), [](const KeptRun& a, const KeptRun& b) { return a.path < b.path; });
    } else {
        // The smaller count keeps the end iterator inside the list when fewer runs are kept than
        // the table holds.
        shown.assign(ranked.begin(), ranked.begin() + static_cast<long>(std::min(ranked.size(), TABLE_RUNS)));
    }
    // Comes before the message for an empty folder, so a script still gets valid JSON, with an
    // empty "runs" list.
    if (json) {
        std::fputs(runsJson(shown, ranked).c_str(), stdout);
        return 0;
    }
    if (ranked.empty()) {
        std::printf("No kept runs yet in %s.\n", plan.runs_folder.c_str());
        return 0;
    }
    std::fputs(runsTable(shown, ranked).c_str(), stdout);
    if (!all && ranked.size() > shown.size()) {
        std::printf("%zu more in %s: delvix runs --all\n", ranked.size() - shown.size(), plan.runs_folder.c_str());
    }
    return 0;
}
