// F12's cost on the game's thread in the real window (run it under a virtual X server), at the
// default 1024 x 768 and at 3840 x 2160: a frame presented with a screenshot asked for, against the
// same frame presented without, taken in turns. Saving the PNG happens on the screenshot writer's
// thread and is waited for between takes, outside the timing.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "BenchResults.h"
#include "df/Config.h"
#include "df/LogManager.h"
#include "platform/sfml/SfmlWindowBackend.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct WindowSize {
    const char* key;
    int width;
    int height;
};

// Every cell lit: the most the window ever draws again for a screenshot.
std::vector<df::DrawnCell> everyCellLit(const df::Config& config) {
    std::vector<df::DrawnCell> frame;
    for (int row = 0; row < config.rows; ++row)
        for (int column = 0; column < config.columns; ++column)
            frame.push_back({{static_cast<float>(column), static_cast<float>(row)}, '#', df::YELLOW});
    return frame;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The milliseconds `present` takes.
template <typename Present>
double timeMs(Present present) {
    const Clock::time_point from = Clock::now();
    present();
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// The median extra time of a frame with a screenshot in a window of `size`, over `takes` of each
// kind, in milliseconds; none when no such window opens.
std::optional<double> screenshotMs(const WindowSize& size, int takes, const fs::path& folder) {
    df::Config config;
    config.window_width = size.width;
    config.window_height = size.height;
    config.window_title = "Delvix bench screenshot";
    config.redraw_unchanged = true;  // every frame drawn, with a screenshot or without
    df::priv::SfmlWindowBackend window;
    if (window.open(config) != 0) return std::nullopt;
    const std::vector<df::DrawnCell> frame = everyCellLit(config);
    std::vector<df::WindowEvent> events;
    for (int shown = 0; shown < 3; ++shown) {
        window.pollEvents(shown, events);
        window.present(frame, df::BLACK);
    }
    std::vector<double> plain;
    std::vector<double> with_screenshot;
    for (int take = 0; take < takes; ++take) {
        plain.push_back(timeMs([&] { window.present(frame, df::BLACK); }));
        window.requestScreenshot();
        with_screenshot.push_back(timeMs([&] { window.present(frame, df::BLACK); }));
        window.finishScreenshots();
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind("screenshot-", 0) == 0) fs::remove(entry.path());
    }
    window.close();
    std::fprintf(stderr, "%d x %d: a frame takes %.2f ms, with a screenshot %.2f ms\n", size.width, size.height,
                 median(plain), median(with_screenshot));
    return median(with_screenshot) - median(plain);
}

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = takeSmokeFlag(argc, argv);
    const fs::path folder = fs::temp_directory_path() / ("delvix-bench-screenshot-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    df::LogManager& log = df::LogManager::getInstance();
    log.startUp((folder / "bench.log").string());
    const WindowSize sizes[] = {{"screenshot_ms", 1024, 768}, {"screenshot_4k_ms", 3840, 2160}};
    int status = 0;
    for (const WindowSize& size : sizes) {
        const std::optional<double> ms = screenshotMs(size, smoke ? 1 : 15, folder);
        if (!ms) {
            std::fprintf(stderr, "No window of %d x %d pixels could be opened\n", size.width, size.height);
            status = 1;
            continue;
        }
        printResult(size.key, *ms);
    }
    log.shutDown();
    fs::remove_all(folder);
    return status;
}
