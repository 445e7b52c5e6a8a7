#include "ScreenshotFiles.h"

#include <cstdio>
#include <filesystem>

namespace df {

std::string nextScreenshotPath(const std::string& directory) {
    namespace fs = std::filesystem;
    for (int number = 1;; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "screenshot-%03d", number);
        const fs::path base = fs::path(directory) / name;
        std::error_code error;
        if (!fs::exists(base.string() + ".png", error) && !fs::exists(base.string() + ".txt", error))
            return base.string();
    }
}

std::string directoryOf(const std::string& log_path) {
    const std::filesystem::path parent = std::filesystem::path(log_path).parent_path();
    return parent.empty() ? "." : parent.string();
}

}  // namespace df
