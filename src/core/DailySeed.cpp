/*
 * Converts between calendar days, their text and UTC times, and derives a seed from a day. The
 * seed is hashed from the text that toText writes, so a change to that format would change each
 * day's seed.
 */
#include "core/DailySeed.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "df/Sha256.h"

namespace {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1 to 12, since it indexes the table.
int daysInMonth(int year, int month) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : DAYS[month - 1];
}

// The number of `digits` decimal digits at the start of `text`, or -1 when they are not all digits.
int readDigits(std::string_view text, std::size_t digits) {
    // The text must hold at least that many characters; parse checks its full length first.
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::string CalendarDay::toText() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::optional<CalendarDay> CalendarDay::parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    CalendarDay parsed;
    parsed.year = readDigits(text.substr(0, 4), 4);
    parsed.month = readDigits(text.substr(5, 2), 2);
    parsed.day = readDigits(text.substr(8, 2), 2);
    // A failed read gives -1 and is refused here with year 0. The month is checked before the next
    // line uses it to look up a length.
    if (parsed.year < 1 || parsed.month < 1 || parsed.month > 12) return std::nullopt;
    if (parsed.day < 1 || parsed.day > daysInMonth(parsed.year, parsed.month)) return std::nullopt;
    return parsed;
}

CalendarDay CalendarDay::utcDayOf(std::time_t when) {
    // Days since 1970-01-01 to a civil date, after the proleptic Gregorian calendar's 400-year
    // cycle, so no time zone or C library state is involved.
    std::int64_t days = static_cast<std::int64_t>(when) / 86400;
    // Division rounds towards zero, but days must round down: one second before 1970 gives 0 with
    // remainder -1, corrected to day -1, 1969-12-31.
    if (static_cast<std::int64_t>(when) % 86400 < 0) --days;
    days += 719468;  // from 0000-03-01
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t day_of_era = days - era * 146097;
    // Years here start in March, putting the leap day last. For 1970-01-01, day 135080 of era 4
    // gives year 369 and day_of_year 306, so month_from_march is 10: January, counted in the next
    // year, 369 + 1600 + 1.
    const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const std::int64_t month_from_march = (5 * day_of_year + 2) / 153;
    CalendarDay result;
    result.day = static_cast<int>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
    result.month = static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
    result.year = static_cast<int>(year_of_era + era * 400 + (result.month <= 2 ? 1 : 0));
    return result;
}

// From 2024-03-01 the day drops to 0 and the month to 2, giving 29. From 2026-01-01 the month also
// reaches 0, giving 2025-12-31.
CalendarDay CalendarDay::previous() const {
    CalendarDay before = *this;
    if (--before.day >= 1) return before;
    if (--before.month < 1) {
        before.month = 12;
        --before.year;
    }
    before.day = daysInMonth(before.year, before.month);
    return before;
}

unsigned int dailySeed(const CalendarDay& day) {
    const std::array<std::uint8_t, 32> digest = df::sha256("delvix-daily-" + day.toText());
    // Bytes 1, 2, 3, 4 would give 0x01020304. Each is widened to unsigned first, as shifting a
    // promoted signed int by 24 could overflow.
    return (static_cast<unsigned int>(digest[0]) << 24) | (static_cast<unsigned int>(digest[1]) << 16) |
           (static_cast<unsigned int>(digest[2]) << 8) | static_cast<unsigned int>(digest[3]);
}
