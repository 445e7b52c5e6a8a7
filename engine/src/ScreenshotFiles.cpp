#include "ScreenshotFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <utility>

#include "FileText.h"
#include "df/LogManager.h"
#include "os/System.h"

namespace df {

namespace {

namespace fs = std::filesystem;

std::string numberedBase(const std::string& directory, int number) {
    char name[32];
    std::snprintf(name, sizeof name, "screenshot-%03d", number);
    return (fs::path(directory) / name).string();
}

// Whether `failure` for the reason `error` is said for the first time. The window's screenshots
// are written on a thread of their own, the terminal's text dumps on the game's.
bool isNewFailure(const std::string& failure, int error) {
    static std::mutex lock;
    const std::lock_guard<std::mutex> hold(lock);
    static std::set<std::pair<std::string, int>> told;
    return told.insert({failure, error}).second;
}

// How far the numbers go before a directory counts as one that takes no more.
constexpr int MAX_SCREENSHOT_NUMBER = 100000;

}  // namespace

std::string claimScreenshotPath(const std::string& directory, const std::vector<std::string>& extensions) {
    for (int number = 1; number <= MAX_SCREENSHOT_NUMBER; ++number) {
        const std::string base = numberedBase(directory, number);
        std::vector<std::string> created;
        CreateResult result = CreateResult::Created;
        int error = 0;
        for (const std::string& extension : extensions) {
            result = createNewFile(base + extension);
            if (result != CreateResult::Created) {
                error = errno;  // the clean-up below may set errno again
                break;
            }
            created.push_back(extension);
        }
        if (created.size() == extensions.size()) return base;
        releaseScreenshotPath(base, created);
        if (result != CreateResult::Exists) {
            errno = error;
            return "";  // not a taken name: the directory takes no file
        }
    }
    errno = EEXIST;
    return "";
}

void tellScreenshotFailure(const char* component, const std::string& failure, int error) {
    if (!isNewFailure(failure, error)) return;
    LogManager::getInstance().tellPlayer(component, "%s: %s.", failure.c_str(), std::strerror(error));
}

void releaseScreenshotPath(const std::string& base, const std::vector<std::string>& extensions) {
    for (const std::string& extension : extensions) {
        std::error_code ignored;
        fs::remove(base + extension, ignored);
    }
}

std::string directoryOf(const std::string& log_path) {
    std::error_code missing;
    if (fs::exists(log_path, missing) && !isRegularFile(log_path)) return ".";
    const fs::path parent = fs::path(log_path).parent_path();
    return parent.empty() ? "." : parent.string();
}

}  // namespace df
