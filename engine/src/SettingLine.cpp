/*
 * Small text helpers for line-based settings: they strip a byte order mark or blanks, read bounded
 * integers, find a byte that is not text and cut a line at '='. No state is kept between calls, so
 * results depend only on the arguments. The text check works character by character: leadByte
 * gives the rule for what may follow, and byteFault words the message for the first byte that
 * breaks it.
 */
#include "SettingLine.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace df {

std::string withoutByteOrderMark(const std::string& text) {
    const std::string mark = "\xEF\xBB\xBF";
    // compare() clamps the range to the text, so a text shorter than the mark is simply unequal
    // and comes back whole.
    return text.compare(0, mark.size(), mark) == 0 ? text.substr(mark.size()) : text;
}

std::string trimBlanks(const std::string& text) {
    const char* blanks = " \t\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool parseWholeNumber(const std::string& text, long long low, long long high, long long& out) {
    // strtoll itself would accept a plus sign or a leading space. A minus sign passes, so `low`
    // decides whether negative numbers are allowed.
    if (text.empty() || text[0] == '+' || text[0] == ' ') return false;
    // strtoll sets errno on overflow but never clears it; a stale value would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be the number: a NUL byte inside it ends the C string, not the text.
    if (errno != 0 || end != text.c_str() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

namespace {

// How many continuation bytes follow a UTF-8 lead byte, and the range the first of them must lie
// in (which rules out overlong forms, surrogates and code points past U+10FFFF); -1 for a byte
// that cannot start a character.
struct LeadByte {
    int continuations;
    unsigned char first_low;
    unsigned char first_high;
};

LeadByte leadByte(unsigned char byte) {
    if (byte < 0x80) return {0, 0, 0};
    // 0xc0 and 0xc1 could only begin overlong forms, so they fall through to -1, like stray
    // continuation bytes and 0xf5 upwards.
    if (byte >= 0xc2 && byte <= 0xdf) return {1, 0x80, 0xbf};
    if (byte == 0xe0) return {2, 0xa0, 0xbf};
    if (byte == 0xed) return {2, 0x80, 0x9f};
    if (byte >= 0xe1 && byte <= 0xef) return {2, 0x80, 0xbf};
    if (byte == 0xf0) return {3, 0x90, 0xbf};
    if (byte >= 0xf1 && byte <= 0xf3) return {3, 0x80, 0xbf};
    if (byte == 0xf4) return {3, 0x80, 0x8f};
    return {-1, 0, 0};
}

std::string byteFault(unsigned char byte, size_t index, const char* what) {
    char text[80];
    std::snprintf(text, sizeof text, "byte 0x%02x at column %zu %s", static_cast<unsigned>(byte), index + 1, what);
    return text;
}

}  // namespace

std::string findTextFault(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if ((byte < 0x20 && byte != '\t' && byte != '\r') || byte == 0x7f) {
            return byteFault(byte, i, "is a control character");
        }
        const LeadByte lead = leadByte(byte);
        if (lead.continuations < 0) return byteFault(byte, i, "is not UTF-8");
        for (int k = 1; k <= lead.continuations; ++k) {
            const size_t at = i + static_cast<size_t>(k);
            const unsigned char low = k == 1 ? lead.first_low : 0x80;
            const unsigned char high = k == 1 ? lead.first_high : 0xbf;
            // The length is tested first, so a character cut off by the end of the line is
            // reported at its lead byte without reading past the text.
            if (at >= line.size() || static_cast<unsigned char>(line[at]) < low ||
                static_cast<unsigned char>(line[at]) > high) {
                return byteFault(byte, i, "starts a broken UTF-8 character");
            }
        }
        // The loop's own ++i steps over the lead byte: for e2 82 ac at index 0, i becomes 2 here
        // and 3 on the next round.
        i += static_cast<size_t>(lead.continuations);
    }
    return "";
}

bool SettingLine::split(const std::string& line, SettingLine& out) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    // Later '=' signs stay in the value: "a = b = c" gives "a" and "b = c". Either side may end up
    // empty, which still counts as a split.
    out.key = trimBlanks(line.substr(0, equals));
    out.value = trimBlanks(line.substr(equals + 1));
    return true;
}

}  // namespace df
