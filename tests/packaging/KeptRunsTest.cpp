// The folder of kept runs: its bound, its best ten, the summaries kept beside the recordings, and
// the table `delvix runs` prints.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "KeptRuns.h"
#include "RunReplay.h"
#include "RunsCommand.h"
#include "df/KeptRunName.h"

namespace {

namespace fs = std::filesystem;

// Drives the store of kept recordings in a temporary folder that is fresh for each test. The
// fixture writes tiny recordings under the names the game would give them and notes a made-up
// result for each by its path. Tests hand the store a summarizer that looks those results up and
// counts its calls, so no game runs and a summary read back from disk can be told from one made
// again. The tests at the end leave the folder alone and check the parser of end lines, the
// ranking and the printed table and JSON on values built in memory.
class KeptRunsFolder : public ::testing::Test {
protected:
    // The process id and the test's name keep folders of tests running at the same time apart.
    // Process ids come round again, so whatever an earlier process left under this name is removed
    // first.
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = fs::temp_directory_path() / ("delvix-kept-" + std::to_string(getpid()) + "-" + test);
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // A start's recording, as the game names it; `coins` < 0 gives it no finished run.
    std::string addStart(std::time_t start, int coins, int level = 1) {
        const std::string path =
            (folder / df::KeptRunName::make(start, static_cast<unsigned int>(start % 1000))).string();
        // The stream is a temporary, so the file is closed and complete on disk when this
        // statement ends, before the store looks at it.
        std::ofstream(path) << "df-recording version 1 seed 1\n0 sum 0000000000000001\nend 1\n";
        if (coins >= 0) results[path] = RunResult{coins, 30, level};
        return path;
    }

    // Stands in for the game's replay: the results the test gave each start.
    RunSummary summarize(const std::string& path) {
        // Counted even when no result is found, so the count stands for calls made and not for
        // runs found.
        ++replays;
        RunSummary summary;
        // The count is asked first because operator[] would add a zero result for an unknown path.
        // A path without a result gives a summary with no runs.
        if (results.count(path)) summary.runs.push_back(results[path]);
        return summary;
    }
    Summarizer summarizer() {
        // The function holds the fixture's address, so it must not be used after the test has
        // ended.
        return [this](const std::string& path) { return summarize(path); };
    }

    fs::path folder;
    std::map<std::string, RunResult> results;
    int replays = 0;
};

// Each start makes room for itself first, as the launcher does before it starts the game.
TEST_F(KeptRunsFolder, TwoHundredAndFiftyStartsKeepTheNewestTwoHundredAndTheBestTen) {
    const KeptRuns runs(folder.string());
    // Starts are 60 seconds apart from here, so each gets a name of its own and the names have a
    // clear age.
    const std::time_t first = 1798000000;
    std::set<std::string> best;
    for (int start = 0; start < 250; ++start) {
        runs.makeRoom(summarizer());
        // The best ten are among the oldest: the bound would take them first.
        const bool among_best = start % 7 == 3 && best.size() < 10;
        // The chosen starts are 3, 10, 17 and so on to 66, with 103 to 166 coins. The others get 0
        // to 4 coins, so none of them can push its way into the best ten.
        const std::string path = addStart(first + start * 60, among_best ? 100 + start : start % 5, 2);
        if (among_best) best.insert(path);
    }
    runs.makeRoom(summarizer());
    const std::vector<KeptRun> kept = runs.list();
    // One below the limit, because the recording about to be written takes the last place.
    EXPECT_EQ(kept.size(), KeptRuns::MAX_RUNS - 1) << "room is made for the start about to begin";
    std::set<std::string> left;
    for (const KeptRun& run : kept) left.insert(run.path);
    for (const std::string& path : best) EXPECT_TRUE(left.count(path)) << path << " is among the best ten";
    // Past the best ten, what is left is the newest.
    EXPECT_TRUE(left.count((folder / df::KeptRunName::make(first + 249 * 60, (first + 249 * 60) % 1000)).string()));
    // Start 1 is old and has 1 coin, so neither its age nor its result keeps it.
    EXPECT_FALSE(left.count((folder / df::KeptRunName::make(first + 1 * 60, (first + 1 * 60) % 1000)).string()));
    const std::vector<KeptRun> ranked = KeptRuns::bestFirst(kept);
    // Checks that the first ten places hold the ten chosen runs, whatever their order among
    // themselves.
    for (size_t i = 0; i < best.size(); ++i) EXPECT_TRUE(best.count(ranked[i].path)) << i;
    // Every summary was made once and kept beside its recording.
    const int made = replays;
    runs.makeRoom(summarizer());
    // Nothing was added since the last call, so each summary must come from the file beside its
    // recording and the count must stand still.
    EXPECT_EQ(replays, made);
}

TEST_F(KeptRunsFolder, TheBytesAreBoundedTooAndFilesOfOtherNamesAreLeftAlone) {
    const KeptRuns runs(folder.string());
    const std::string old_run = addStart(1798000000, 1);
    const std::string newer_run = addStart(1798000060, 2);
    std::ofstream(folder / "mine.rec") << "the player's own";
    // A sparse file stands for a long run: it counts by its size.
    fs::resize_file(old_run, KeptRuns::MAX_BYTES / 2 + 1);
    // Two files of half the limit plus one byte are over the limit together, while one of them
    // leaves ample room for the small files.
    fs::resize_file(newer_run, KeptRuns::MAX_BYTES / 2 + 1);
    // Twelve runs with 10 to 21 coins fill the best ten, so the two long runs with 1 and 2 coins
    // are not protected and the older one can go.
    for (int start = 0; start < 12; ++start) addStart(1798001000 + start, 10 + start);
    EXPECT_EQ(runs.makeRoom(summarizer()), 1);
    EXPECT_FALSE(fs::exists(old_run));
    // The summary has to go along with its recording, or it would stay behind with nothing to
    // describe.
    EXPECT_FALSE(fs::exists(old_run + ".summary"));
    EXPECT_TRUE(fs::exists(newer_run)) << "the bound holds once the oldest is gone";
    EXPECT_TRUE(fs::exists(folder / "mine.rec"));
}

TEST_F(KeptRunsFolder, ASummaryCountsOnlyForTheRecordingItWasMadeFrom) {
    const KeptRuns runs(folder.string());
    const std::string path = addStart(1798000000, 7, 3);
    std::vector<KeptRun> listed = runs.list();
    runs.summarizeAll(listed, summarizer());
    ASSERT_EQ(replays, 1);
    // Listed afresh, so what is checked next was read from the folder and is not what summarizeAll
    // left in the old list.
    listed = runs.list();
    ASSERT_TRUE(listed[0].summarized);
    ASSERT_EQ(listed[0].summary.runs.size(), 1u);
    EXPECT_EQ(listed[0].summary.runs[0].coins, 7);
    EXPECT_EQ(listed[0].summary.runs[0].max_level, 3);

    // The added line makes the file longer, so the summary kept beside it no longer matches.
    std::ofstream(path, std::ios::app) << "0 sum 0000000000000002\n";
    EXPECT_FALSE(runs.list()[0].summarized) << "the recording changed";
    // In turn: an empty file, a size that is no number, another version number in the first line,
    // and text of no known form.
    for (const char* spoilt : {"", "delvix-run-summary 1\nsize x\n", "delvix-run-summary 2\n", "junk\n"}) {
        RunSummary summary;
        EXPECT_FALSE(KeptRuns::parseSummary(spoilt, 0, 0, summary)) << spoilt;
    }
    RunSummary cut;
    cut.ending = RunSummary::Ending::Cut;
    cut.runs = {{1, 2, 3}, {4, 5, 6}};
    RunSummary read;
    // The two numbers given when the text is written, 10 and 20, are given again when it is read.
    ASSERT_TRUE(KeptRuns::parseSummary(KeptRuns::summaryText(cut, 10, 20), 10, 20, read));
    EXPECT_EQ(read.ending, RunSummary::Ending::Cut);
    ASSERT_EQ(read.runs.size(), 2u);
    EXPECT_EQ(read.runs[1].time_survived, 5);
    // The values stand in the order coins, time, level, so the second run wins with 4 coins
    // against 1.
    EXPECT_EQ(read.best()->coins, 4);
}

TEST(KeptRunsTable, TheGamesEndLinesAreReadAndTheTableFitsEightyColumns) {
    // The bytes \xE2\x80\x94 are the long dash in UTF-8. Of the four lines the second is other
    // text and the last lacks its level, so two results remain, in the order printed.
    const std::vector<RunResult> read = endOfRunResults(
        "You died \xE2\x80\x94 12 coins; 40 time survived; 2 max level reached.\nsomething else\n"
        "You died \xE2\x80\x94 999999 coins; 999999 time survived; 99999 max level reached.\n"
        "You died \xE2\x80\x94 1 coins; 2 time survived\n");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].coins, 12);
    EXPECT_EQ(read[0].time_survived, 40);
    EXPECT_EQ(read[0].max_level, 2);

    KeptRun widest;
    widest.path = "/runs/a.rec";
    // The largest 32-bit seed, together with the six-digit results read above, makes a very wide
    // row.
    widest.seed = 4294967295u;
    widest.summary.ending = RunSummary::Ending::Unplayable;
    widest.summary.runs = read;
    KeptRun none;
    none.path = "/runs/b.rec";
    none.summary.ending = RunSummary::Ending::Cut;
    // The run without results is passed first, so the ranking has to move it behind the other.
    const std::vector<KeptRun> ranked = KeptRuns::bestFirst({none, widest});
    EXPECT_EQ(ranked[0].path, "/runs/a.rec");
    const std::string table = runsTable(ranked, ranked);
    std::istringstream lines(table);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        // The size is in bytes, so a character outside ASCII would count as more than one column
        // here.
        EXPECT_LE(line.size(), 80u) << line;
    }
    // Two runs take two of the four lines.
    EXPECT_EQ(count, 4) << table;
    EXPECT_NE(table.find("999999  99999  does not play"), std::string::npos) << table;
    EXPECT_NE(table.find("-       -      -  cut short"), std::string::npos) << table;
    const std::string json = runsJson(ranked, ranked);
    EXPECT_NE(json.find("\"ending\": \"cut\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"coins\": 999999"), std::string::npos) << json;
}

}  // namespace
