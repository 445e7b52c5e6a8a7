/*
 * Puts a number into a file name, keeping its folder.
 */
#include "ClaimedFile.h"

#include <filesystem>

namespace df {

std::string numberedPath(const std::string& path, int number) {
    const std::filesystem::path whole(path);
    std::filesystem::path numbered = whole.parent_path();
    // Only the last extension counts: "a.tar.gz" with 2 becomes "a.tar-2.gz".
    numbered /= whole.stem().string() + "-" + std::to_string(number) + whole.extension().string();
    return numbered.string();
}

}  // namespace df
