#pragma once

// Reading a file whole and counting in text: how the tests look at logs, outputs and records.

#include <fstream>
#include <sstream>
#include <string>

/// The whole text of a file, byte for byte ("" when it cannot be read).
inline std::string readFileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// How many times `part` stands in `text`, overlapping ones included.
inline int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}
