#pragma once

#include <string>
#include <vector>

#include "store/RunStore.h"

/// `text` made safe to stand in HTML, in an element or an attribute: & < > " ' as entities.
std::string escapeHtml(const std::string& text);

/// A day's table, as `GET /api/board` answers: {"day", "seed", "entries": [{"id", "name", "coins",
/// "time_survived", "max_level"}, ...]}. Names are JSON strings, whatever they hold.
std::string boardJson(const std::string& day, long long seed, const std::vector<RunEntry>& entries);

/// One day's table on the board page.
struct DayTable {
    std::string day;
    long long seed = 0;
    std::vector<RunEntry> entries;
};

/// The board page: the day's table first, then the earlier days; each row links to its recording.
/// Every name is escaped where it is written.
std::string boardHtml(const std::vector<DayTable>& tables);
