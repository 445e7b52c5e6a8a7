/*
 * Checks how planDailyRun turns a moment, a launch plan and a starting folder into a day, a seed
 * and a recording path, and how asksForDailyRun reads the command line. The moment and the
 * question whether a file exists are passed in, so the tests decide both.
 */
#include "DailyRun.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// 23:59:59 UTC on 31 December, so adding 1 changes the day, the month and the year at once.
constexpr std::time_t LAST_SECOND_OF_2026 = 1798761599;

TEST(DailyRunTest, TheDaysRunIsRecordedBesideTheLogUnderANameOfItsOwn) {
    LaunchPlan plan;
    plan.state_folder = "/home/p/.local/state/delvix";
    std::set<std::string> kept;
    // Holds `kept` by reference, so a path inserted later counts as existing in the next plan.
    const auto exists = [&kept](const std::string& path) { return kept.count(path) > 0; };

    const DailyRun first = planDailyRun(LAST_SECOND_OF_2026, plan, "/work", exists);
    EXPECT_EQ(first.day, "2026-12-31");
    EXPECT_EQ(first.seed, 2875956832u);
    EXPECT_EQ(first.recording, "/home/p/.local/state/delvix/daily-2026-12-31.rec");

    // A second run of the day never writes over the first.
    kept.insert(first.recording);
    EXPECT_EQ(planDailyRun(LAST_SECOND_OF_2026, plan, "/work", exists).recording,
              "/home/p/.local/state/delvix/daily-2026-12-31-2.rec");

    // A second later it is another day, with another seed.
    const DailyRun next = planDailyRun(LAST_SECOND_OF_2026 + 1, plan, "/work", exists);
    EXPECT_EQ(next.day, "2027-01-01");
    EXPECT_EQ(next.seed, 974688571u);
}

TEST(DailyRunTest, WithoutAStateFolderTheRunGoesBesideThePlayersLogOrTheFolderTheyStartedIn) {
    const auto none = [](const std::string&) { return false; };
    LaunchPlan own_log;
    own_log.log_file = "/tmp/mine/game.log";
    // The log's own folder is used, /tmp/mine here; with neither folder nor log set, the third
    // argument is.
    EXPECT_EQ(planDailyRun(LAST_SECOND_OF_2026, own_log, "/work", none).recording, "/tmp/mine/daily-2026-12-31.rec");
    EXPECT_EQ(planDailyRun(LAST_SECOND_OF_2026, LaunchPlan{}, "/work", none).recording, "/work/daily-2026-12-31.rec");
}

TEST(DailyRunTest, OnlyTheWordDailyAsksForIt) {
    char program[] = "delvix", daily[] = "daily", other[] = "--daily";
    char* asked[] = {program, daily, nullptr};
    char* not_asked[] = {program, other, nullptr};
    EXPECT_TRUE(asksForDailyRun(2, asked));
    EXPECT_FALSE(asksForDailyRun(2, not_asked));
    // The count decides: "daily" is in the array but lies beyond an argument count of 1.
    EXPECT_FALSE(asksForDailyRun(1, asked));
}

}  // namespace
