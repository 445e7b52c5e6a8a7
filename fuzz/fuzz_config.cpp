// Any bytes given to the configuration parser leave every setting in its allowed range and give
// warnings of one line each, each naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "df/Config.h"

namespace {

constexpr const char* FILE_NAME = "fuzz-config.txt";

bool settingsInRange(const df::Config& config) {
    return config.window_width >= 1 && config.window_height >= 1 && config.columns >= 1 && config.rows >= 1 &&
           config.frame_time >= 0 && !config.font_file.empty() && !config.log_file.empty() &&
           config.background_color != df::UNDEFINED_COLOR;
}

bool warningsAreSingleLines(const df::Config& config) {
    for (const std::string& warning : config.warnings) {
        if (warning.find('\n') != std::string::npos) return false;
        if (warning.find(FILE_NAME) == std::string::npos) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    df::Config config;
    config.parse(std::string(reinterpret_cast<const char*>(data), size), FILE_NAME);
    if (!settingsInRange(config) || !warningsAreSingleLines(config)) std::abort();
    return 0;
}
