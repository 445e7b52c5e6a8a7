/*
 * Words the request for a larger terminal so that it fits the very terminal that is too small.
 * tooSmallMessage goes through its phrasings from longest to shortest, wraps each with
 * wrapToWidth, and returns the first one that wordsFit accepts and whose lines fit the rows. When
 * none passes, the bare size is split to the width and cut to the rows.
 */
#include "platform/terminal/TooSmallMessage.h"

#include <algorithm>
#include <iterator>
#include <sstream>

namespace df::priv {
namespace {

// Needed beside the wrap: wrapToWidth splits a wide word without saying so, and its line count
// alone would not show that a number was cut.
bool wordsFit(const std::string& text, int width) {
    std::istringstream words(text);
    for (std::string word; words >> word;)
        if (static_cast<int>(word.size()) > width) return false;
    return true;
}

}  // namespace

std::vector<std::string> wrapToWidth(const std::string& text, int width) {
    const size_t line_width = static_cast<size_t>(std::max(1, width));
    std::vector<std::string> lines;
    std::string line;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        // The 1 is the joining space: at width 10, "At least" cannot take "80", since 8 + 1 + 2 =
        // 11, so "80" starts the next line.
        if (!line.empty() && line.size() + 1 + word.size() <= line_width) {
            line += " " + word;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        // Only a word wider than the whole line is split.
        for (; word.size() > line_width; word.erase(0, line_width)) lines.push_back(word.substr(0, line_width));
        line = word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> tooSmallMessage(int needed_columns, int needed_rows, int columns, int rows) {
    const std::string needed = std::to_string(needed_columns) + " x " + std::to_string(needed_rows);
    const std::string now = std::to_string(columns) + " x " + std::to_string(rows);
    // From the whole request down to the size alone.
    const std::string forms[] = {
        "Please make the terminal at least " + needed + " (it is " + now + ")",
        "Make it at least " + needed + " (it is " + now + ")",
        "At least " + needed,
        std::to_string(needed_columns) + "x" + std::to_string(needed_rows),
    };
    for (const std::string& form : forms) {
        std::vector<std::string> lines = wrapToWidth(form, columns);
        if (wordsFit(form, columns) && static_cast<int>(lines.size()) <= rows) return lines;
    }
    std::vector<std::string> lines = wrapToWidth(forms[std::size(forms) - 1], columns);
    // Keeps one line even for 0 rows; the min stops resize from padding with empty lines.
    lines.resize(std::min(lines.size(), static_cast<size_t>(std::max(1, rows))));
    return lines;
}

}  // namespace df::priv
