/*
 * Lists the recordings in one folder, pairs each with a summary text kept beside it, and deletes
 * old recordings when the folder grows too full. makeRoom drives the rest: it lists, has missing
 * summaries made, ranks the runs to choose which are spared, then removes from the oldest on. An
 * object holds nothing but the folder's name, so all lasting state is in the files. A summary is
 * tied to its recording by size and time of change, and one that no longer matches counts as
 * absent.
 */
#include "KeptRuns.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "df/KeptRunName.h"

namespace fs = std::filesystem;

namespace {

// parseSummary wants this line exactly, so changing it makes every stored summary count as absent
// and be made again by a replay.
constexpr const char* SUMMARY_HEADER = "delvix-run-summary 1";
constexpr const char* SUMMARY_SUFFIX = ".summary";
// A summary is a few lines a run; one this large is no summary of ours.
constexpr std::uintmax_t MAX_SUMMARY_BYTES = 1024 * 1024;

// These words are the ones parseSummary accepts; a word changed on one side alone makes written
// summaries unreadable.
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

// The count is only compared for equality with an earlier one, so its unit and epoch do not
// matter. A time that cannot be read gives 0.
std::int64_t changeTime(const fs::path& file) {
    std::error_code error;
    const auto changed = fs::last_write_time(file, error);
    return error ? 0 : static_cast<std::int64_t>(changed.time_since_epoch().count());
}

std::string summaryPath(const std::string& recording) { return recording + SUMMARY_SUFFIX; }

// True when `a` is the better start: more coins, then a deeper level; a start without a
// finished run is the worst.
bool better(const KeptRun& a, const KeptRun& b) {
    const RunResult* best_a = a.summary.best();
    const RunResult* best_b = b.summary.best();
    // When just one start has a finished run, that one wins. When neither has, the coin and level
    // tests are skipped and the newer start decides.
    if ((best_a != nullptr) != (best_b != nullptr)) return best_a != nullptr;
    if (best_a && best_b) {
        if (best_a->coins != best_b->coins) return best_a->coins > best_b->coins;
        if (best_a->max_level != best_b->max_level) return best_a->max_level > best_b->max_level;
    }
    if (a.start != b.start) return a.start > b.start;
    // Two runs with the same start time still get a fixed order, since paths in one folder differ.
    return a.path > b.path;
}

}  // namespace

const RunResult* RunSummary::best() const {
    const RunResult* best_run = nullptr;
    for (const RunResult& run : runs) {
        // Both tests are strict, so of equal runs the first played is returned. With (5 coins,
        // level 2), (5, 3) and (4, 9) the second wins. The pointer leads into `runs` and holds
        // only while that vector is unchanged; it is null when there are no runs.
        if (!best_run || run.coins > best_run->coins ||
            (run.coins == best_run->coins && run.max_level > best_run->max_level)) {
            best_run = &run;
        }
    }
    return best_run;
}

std::vector<KeptRun> KeptRuns::list() const {
    std::vector<KeptRun> runs;
    std::error_code error;
    // A folder that is missing or cannot be read sets `error` and gives an empty list. An error
    // midway ends the walk with the runs found so far.
    for (fs::directory_iterator entry(m_folder, error), end; !error && entry != end; entry.increment(error)) {
        KeptRun run;
        if (!df::KeptRunName::parse(entry->path().filename().string(), run.start, run.seed)) continue;
        std::error_code not_regular;
        if (!entry->is_regular_file(not_regular)) continue;
        run.path = entry->path().string();
        run.size = entry->file_size(not_regular);
        std::ifstream summary(summaryPath(run.path), std::ios::binary);
        std::error_code no_summary;
        // file_size returns the largest value when it fails, so a summary whose size cannot be
        // read is also passed over here.
        if (summary && fs::file_size(summaryPath(run.path), no_summary) <= MAX_SUMMARY_BYTES) {
            std::stringstream text;
            text << summary.rdbuf();
            // A rejected text leaves run.summary at its defaults and `summarized` false, which is
            // what tells summarizeAll to replay the run.
            run.summarized = parseSummary(text.str(), run.size, changeTime(run.path), run.summary);
        }
        runs.push_back(std::move(run));
    }
    // Names sort by start time.
    std::sort(runs.begin(), runs.end(), [](const KeptRun& a, const KeptRun& b) { return a.path < b.path; });
    return runs;
}

void KeptRuns::summarizeAll(std::vector<KeptRun>& runs, const Summarizer& summarize) const {
    for (KeptRun& run : runs) {
        if (run.summarized) continue;
        // Taken before the replay, so that a change made during it shows in the comparison below.
        const std::int64_t changed = changeTime(run.path);
        run.summary = summarize(run.path);
        run.summarized = true;
        // Kept only for a recording that did not change while it was replayed (one still being
        // played, say).
        std::error_code error;
        // run.size dates from list(), so growth since the listing counts as a change too. The
        // caller still gets the summary in `run`; only the file is not written.
        if (fs::file_size(run.path, error) != run.size || changeTime(run.path) != changed) continue;
        std::ofstream(summaryPath(run.path), std::ios::binary | std::ios::trunc)
            << summaryText(run.summary, run.size, changed);
    }
}

int KeptRuns::makeRoom(const Summarizer& summarize) const {
    std::vector<KeptRun> runs = list();
    std::uintmax_t bytes = 0;
    for (const KeptRun& run : runs) bytes += run.size;
    // One place must stay free for the coming start: 199 recordings pass, 200 do not. Returning
    // here avoids replaying anything.
    if (runs.size() < MAX_RUNS && bytes <= MAX_BYTES) return 0;

    summarizeAll(runs, summarize);
    std::vector<std::string> spared;
    // bestFirst sorts a copy, so `runs` keeps its oldest-first order for the removal below.
    for (const KeptRun& run : bestFirst(runs)) {
        if (spared.size() == BEST_KEPT) break;
        spared.push_back(run.path);
    }
    int removed = 0;
    size_t left = runs.size();
    for (const KeptRun& run : runs) {  // oldest first
        // Both limits are tested again before each removal. The loop can also run out with a limit
        // still exceeded, when only spared or unremovable recordings are left.
        if (left < MAX_RUNS && bytes <= MAX_BYTES) break;
        if (std::find(spared.begin(), spared.end(), run.path) != spared.end()) continue;
        std::error_code error;
        // A recording that could not be removed keeps its summary and still counts towards both
        // limits.
        if (!fs::remove(run.path, error)) continue;
        fs::remove(summaryPath(run.path), error);
        bytes -= run.size;
        --left;
        ++removed;
    }
    return removed;
}

std::vector<KeptRun> KeptRuns::bestFirst(std::vector<KeptRun> runs) {
    std::stable_sort(runs.begin(), runs.end(), better);
    return runs;
}

// Writes the header, the size, the time of change and the ending, then a line for each run, such
// as "run 12 340 3" for 12 coins, 340 time survived and level 3. parseSummary reads the fields in
// this same order.
std::string KeptRuns::summaryText(const RunSummary& summary, std::uintmax_t size, std::int64_t changed) {
    std::ostringstream text;
    text << SUMMARY_HEADER << "\nsize " << size << "\nchanged " << changed << "\nending " << endingName(summary.ending)
         << "\n";
    for (const RunResult& run : summary.runs) {
        text << "run " << run.coins << " " << run.time_survived << " " << run.max_level << "\n";
    }
    return text.str();
}

// `out` is assigned only at the very end, so a false return leaves the caller's summary untouched.
bool KeptRuns::parseSummary(const std::string& text, std::uintmax_t size, std::int64_t changed, RunSummary& out) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != SUMMARY_HEADER) return false;
    std::uintmax_t recorded_size = 0;
    std::int64_t recorded_change = 0;
    std::string ending;
    std::string word;
    if (!(lines >> word >> recorded_size) || word != "size") return false;
    if (!(lines >> word >> recorded_change) || word != "changed") return false;
    if (!(lines >> word >> ending) || word != "ending") return false;
    // This is the staleness test: the text may be well formed and still describe an earlier state
    // of the recording.
    if (recorded_size != size || recorded_change != changed) return false;
    RunSummary summary;
    if (ending == "whole") {
        summary.ending = RunSummary::Ending::Whole;
    } else if (ending == "cut") {
        summary.ending = RunSummary::Ending::Cut;
    } else if (ending == "unplayable") {
        summary.ending = RunSummary::Ending::Unplayable;
    } else {
        return false;
    }
    // No run lines at all is valid, as for a start that ended no run. One unknown word or
    // incomplete run rejects the whole text.
    while (lines >> word) {
        RunResult run;
        if (word != "run" || !(lines >> run.coins >> run.time_survived >> run.max_level)) return false;
        summary.runs.push_back(run);
    }
    out = summary;
    return true;
}
