#include "FileText.h"

#include <cstdio>
#include <filesystem>
#include <utility>

namespace df {

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Read through the C library: a C++ file stream costs the page its locale's set-up and much more
// code to compile before the first frame.
bool readRegularFile(const std::string& path, std::string& text) {
    if (!isRegularFile(path)) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::string contents;
    char block[16384];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) contents.append(block, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return false;
    text = std::move(contents);
    return true;
}

}  // namespace df
