/*
 * Checks the seed that a calendar day gives the game, together with the day type it rests on. Day
 * texts go through CalendarDay::parse, and the parsed day is hashed by dailySeed, printed back by
 * toText or stepped back by previous. A second way in, utcDayOf, turns seconds since 1970 into a
 * day. The cases are tables of fixed values, so the results don't depend on the date of the test
 * run.
 */
#include "core/DailySeed.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The seeds of a few days, computed apart from the game (the first four bytes of the SHA-256 of
// "delvix-daily-<day>", big-endian). They must never change: a day's board is kept by its seed.
TEST(DailySeedTest, PinsTheSeedOfEachDay) {
    const struct {
        const char* day;
        unsigned int seed;
    } days[] = {
        {"2026-12-31", 2875956832u},
        {"2027-01-01", 974688571u},
        {"2024-02-29", 2828059152u},
        {"1970-01-01", 1872368408u},
    };
    for (const auto& pinned : days) {
        const auto day = CalendarDay::parse(pinned.day);
        // An assert, because the next lines dereference the parsed day.
        ASSERT_TRUE(day) << pinned.day;
        EXPECT_EQ(dailySeed(*day), pinned.seed) << pinned.day;
        EXPECT_EQ(day->toText(), pinned.day);
    }
}

TEST(DailySeedTest, TakesOnlyRealDaysWrittenInFull) {
    for (const char* bad : {"", "2026-1-31", "2026-13-01", "2026-02-29", "2026-04-31", "0000-01-01", "2026-12-3x",
                            "2026/12/31", " 2026-12-31", "2026-12-31 ", "+026-12-31"}) {
        EXPECT_FALSE(CalendarDay::parse(bad)) << "'" << bad << "'";
    }
    // 2000 divides by 400 and is a leap year; 1900 divides by 100 but not by 400, so it has no 29
    // February.
    EXPECT_TRUE(CalendarDay::parse("2000-02-29"));
    EXPECT_FALSE(CalendarDay::parse("1900-02-29"));
}

TEST(DailySeedTest, TheUtcDayTurnsAtMidnight) {
    const struct {
        long long when;
        const char* day;
    } moments[] = {
        {0, "1970-01-01"},         {86399, "1970-01-01"},      {86400, "1970-01-02"},      {-1, "1969-12-31"},
        {951782400, "2000-02-29"}, {1798761599, "2026-12-31"}, {1798761600, "2027-01-01"},
    };
    // 86399 is the last second of the first day and 86400 opens the next. -1 has to round down to
    // 1969-12-31; a division that truncates toward zero would put it on 1970-01-01.
    for (const auto& moment : moments) {
        EXPECT_EQ(CalendarDay::utcDayOf(static_cast<std::time_t>(moment.when)).toText(), moment.day) << moment.when;
    }
}

TEST(DailySeedTest, TheDayBeforeCrossesMonthsYearsAndLeapDays) {
    const struct {
        const char* day;
        const char* before;
    } pairs[] = {{"2026-12-31", "2026-12-30"},
                 {"2027-01-01", "2026-12-31"},
                 {"2024-03-01", "2024-02-29"},
                 {"2026-03-01", "2026-02-28"},
                 {"2026-05-01", "2026-04-30"}};
    for (const auto& pair : pairs) EXPECT_EQ(CalendarDay::parse(pair.day)->previous().toText(), pair.before);
}

}  // namespace
