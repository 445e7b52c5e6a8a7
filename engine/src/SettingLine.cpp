#include "SettingLine.h"

#include <cerrno>
#include <cstdlib>

namespace df {

std::string trimBlanks(const std::string& text) {
    const char* blanks = " \t\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool parseWholeNumber(const std::string& text, long low, long high, long& out) {
    if (text.empty() || text[0] == '+' || text[0] == ' ') return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

bool SettingLine::split(const std::string& line, SettingLine& out) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    out.key = trimBlanks(line.substr(0, equals));
    out.value = trimBlanks(line.substr(equals + 1));
    return true;
}

} // namespace df
