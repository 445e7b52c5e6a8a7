#pragma once

#include <string>

namespace df {

/// One `key = value` line, as the engine's configuration and sprite headers write them.
struct SettingLine {
    std::string key;
    std::string value;

    /// Splits a line at its first '='; both sides lose surrounding blanks. False without '='.
    static bool split(const std::string& line, SettingLine& out);
};

/// The text without leading and trailing spaces, tabs and carriage returns.
std::string trimBlanks(const std::string& text);

/// A whole decimal integer within [low, high] (no sign tricks, no trailing text), or false.
bool parseWholeNumber(const std::string& text, long low, long high, long& out);

} // namespace df
