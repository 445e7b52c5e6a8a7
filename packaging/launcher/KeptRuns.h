#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

/// One run of a start, as its end-of-run line gives it.
struct RunResult {
    int coins = 0;
    int time_survived = 0;
    int max_level = 0;
};

/// What a replay of a kept recording told: the runs it ended, and how the file ended.
struct RunSummary {
    enum class Ending { Whole, Cut, Unplayable };
    Ending ending = Ending::Whole;
    std::vector<RunResult> runs;  // in the order they were played
    /// The best run of the start: most coins, then deepest level; a start with no finished run
    /// has none and sorts after every start that has.
    const RunResult* best() const;
};

/// A recording in the folder of kept runs.
struct KeptRun {
    std::string path;
    std::time_t start = 0;
    unsigned int seed = 0;
    std::uintmax_t size = 0;
    bool summarized = false;
    RunSummary summary;
};

/// Replays a recording to learn its summary (the real one plays it with the game, headless).
using Summarizer = std::function<RunSummary(const std::string& recording)>;

/// The folder of kept runs: the game records each start there, and the launcher keeps it bounded.
/// Each recording may have a summary beside it ("<name>.summary"), which counts only while the
/// recording's size and time of change are those it was made from; else the run is replayed again.
class KeptRuns {
public:
    /// The newest MAX_RUNS recordings are kept, in at most MAX_BYTES; the oldest go first.
    static constexpr size_t MAX_RUNS = 200;
    static constexpr std::uintmax_t MAX_BYTES = 200u * 1024u * 1024u;
    /// The best BEST_KEPT starts are never removed.
    static constexpr size_t BEST_KEPT = 10;

    explicit KeptRuns(std::string folder) : m_folder(std::move(folder)) {}

    /// Every kept recording of the folder (files of other names are left alone), oldest first,
    /// with the summaries that still hold.
    std::vector<KeptRun> list() const;
    /// Gives every run of `runs` its summary: the one kept beside it, or `summarize`'s, kept for
    /// next time.
    void summarizeAll(std::vector<KeptRun>& runs, const Summarizer& summarize) const;
    /// Makes room for one more start: removes the oldest recordings (and their summaries) until
    /// fewer than MAX_RUNS remain and they hold at most MAX_BYTES, sparing the best BEST_KEPT.
    /// Returns how many were removed. Summaries are asked for only when something must go.
    int makeRoom(const Summarizer& summarize) const;

    /// The runs best first: most coins, then deepest level, then the newer start.
    static std::vector<KeptRun> bestFirst(std::vector<KeptRun> runs);

    /// The summary file's text for a recording of `size` bytes changed at `changed`, and back.
    static std::string summaryText(const RunSummary& summary, std::uintmax_t size, std::int64_t changed);
    static bool parseSummary(const std::string& text, std::uintmax_t size, std::int64_t changed, RunSummary& out);

private:
    std::string m_folder;
};
