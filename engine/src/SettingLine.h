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

/// The text without the UTF-8 byte order mark some editors put at its start.
std::string withoutByteOrderMark(const std::string& text);

/// The text without leading and trailing spaces, tabs and carriage returns.
std::string trimBlanks(const std::string& text);

/// A whole decimal integer within [low, high] (no sign tricks, no trailing text), or false.
bool parseWholeNumber(const std::string& text, long long low, long long high, long long& out);

/// What keeps `line` from being a line of text: a byte that is not UTF-8, or a control character
/// other than a tab or a carriage return ("byte 0xff at column 7 is not UTF-8"). Empty when the
/// line is fine. Columns count bytes from 1.
std::string findTextFault(const std::string& line);

}  // namespace df
