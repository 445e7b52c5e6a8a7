#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

/// The day's run: one seed a UTC day, the same for every player, computed the same way by the
/// game's launcher, its web page and the board. Anyone can compute it, so anyone can practise it:
///
///     seed = the first four bytes, big-endian, of SHA-256("delvix-daily-YYYY-MM-DD")
///
/// with the day written as in ISO 8601 (2026-12-31).
struct CalendarDay {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length

    /// "YYYY-MM-DD".
    std::string toText() const;
    /// The day of "YYYY-MM-DD" (four digits, two, two, a real date from year 1 on); none otherwise.
    static std::optional<CalendarDay> parse(std::string_view text);
    /// The UTC day `when` falls in.
    static CalendarDay utcDayOf(std::time_t when);
    /// The day before this one.
    CalendarDay previous() const;

    bool operator==(const CalendarDay& other) const {
        return year == other.year && month == other.month && day == other.day;
    }
};

/// The seed of the day's run.
unsigned int dailySeed(const CalendarDay& day);
