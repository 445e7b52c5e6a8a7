/*
 * Writes the board's answers as text, JSON for one day and an HTML page for several. Both take
 * entries already fetched and list them in the order given, so ranking and limits are the caller's
 * work. The HTML side passes names and days through escapeHtml; the JSON side leaves quoting to
 * the library.
 */
#include "BoardPage.h"

#include <nlohmann/json.hpp>

// Works in one pass over the input, so the ampersands it writes are not escaped again: "A&B"
// becomes "A&amp;B". Bytes of multi-byte UTF-8 characters match no case and pass through
// unchanged.
std::string escapeHtml(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string boardJson(const std::string& day, long long seed, const std::vector<RunEntry>& entries) {
    // The explicit array makes a day without runs answer with an empty list rather than null.
    nlohmann::json answer = {{"day", day}, {"seed", seed}, {"entries", nlohmann::json::array()}};
    for (const RunEntry& entry : entries) {
        answer["entries"].push_back({{"id", entry.id},
                                     {"name", entry.name},
                                     {"coins", entry.coins},
                                     {"time_survived", entry.time_survived},
                                     {"max_level", entry.max_level}});
    }
    // Written compactly on one line. With the replace handler a name holding invalid UTF-8 gets a
    // replacement character; the library's default would throw.
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string boardHtml(const std::vector<DayTable>& tables) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Delvix: the board</title>\n"
        "<style>body{font-family:monospace;background:#000;color:#ddd;margin:2em}table{border-collapse:collapse;"
        "margin-bottom:2em}td,th{padding:0.2em 1em;text-align:right}td.name,th.name{text-align:left}"
        "a{color:#dd0}</style>\n</head>\n<body>\n<h1>The board</h1>\n<p><a href=\"/\">Play today's run</a></p>\n";
    for (const DayTable& table : tables) {
        page += "<h2>" + escapeHtml(table.day) + " (seed " + std::to_string(table.seed) + ")</h2>\n";
        if (table.entries.empty()) {
            page += "<p>No run yet.</p>\n";
            continue;
        }
        page += "<table id=\"day-" + escapeHtml(table.day) +
                "\">\n<tr><th>#</th><th class=\"name\">name</th><th>coins</th><th>time survived</th>"
                "<th>max level</th><th>run</th></tr>\n";
        // Ranks are row positions and start again for each day, so two equal scores still get 1
        // and 2.
        int rank = 0;
        for (const RunEntry& entry : table.entries) {
            const std::string id = std::to_string(entry.id);
            // Numbers need no escaping; the name does. The watch link opens the site's front page
            // and hands it the recording's path as a parameter.
            page += "<tr><td>" + std::to_string(++rank) + "</td><td class=\"name\">" + escapeHtml(entry.name) +
                    "</td><td>" + std::to_string(entry.coins) + "</td><td>" + std::to_string(entry.time_survived) +
                    "</td><td>" + std::to_string(entry.max_level) + "</td><td><a href=\"/?watch=/api/runs/" + id +
                    ".rec\">watch</a> <a href=\"/api/runs/" + id + ".rec\">recording</a></td></tr>\n";
        }
        page += "</table>\n";
    }
    page += "</body>\n</html>\n";
    return page;
}
