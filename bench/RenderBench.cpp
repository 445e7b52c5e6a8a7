// Rendering in the real window (run it under a virtual X server): a full screen of glyphs and a
// typical game frame, each drawn and displayed by the engine's window and by the one-text-per-
// character baseline, and an empty frame (clear and display only) for the floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BaselineRenderer.h"
#include "BenchResults.h"
#include "FrameTimer.h"
#include "GameWalker.h"
#include "HeadlessGame.h"
#include "ScreenPattern.h"
#include "WindowOnTop.h"
#include "df/Backend.h"
#include "df/Config.h"
#include "df/DisplayManager.h"
#include "df/FrameSkip.h"
#include "platform/sfml/WindowBackend.h"

namespace {

// Frames walked by the script before the game's frame is taken: a level partly discovered, with
// its items, the player and the counters.
constexpr int GAME_FRAME_AT = 120;

// Runs of each case, shuffled among the others'.
constexpr int RUNS_PER_CASE = 8;

// The three windows lie one over another, and the X server copies nothing of a covered window to
// the screen: each case raises its own window by its title before it is timed, as a player's
// window is on top.
constexpr const char* WINDOW_TITLE = "Delvix render bench";
constexpr const char* SKIPPING_WINDOW_TITLE = "Delvix render bench, unchanged frames skipped";
constexpr const char* BASELINE_WINDOW_TITLE = "Delvix render bench, baseline";

// Where the benchmark cases draw; made in main before any case runs. The first window is given
// every frame; the second, as the game's, only what the display's rule lets through.
std::unique_ptr<df::Backend> g_window;
std::unique_ptr<df::Backend> g_skipping_window;
// The skipping window's frames go through the display's rule, as the game's do: an unchanged
// one is not drawn again.
df::FrameSkip g_skip;
std::unique_ptr<BaselineRenderer> g_baseline;

std::vector<df::DrawnCell> fullScreen(const df::Config& config, int shift = 0) {
    static const df::Color colors[PATTERN_COLORS] = {df::RED,     df::GREEN, df::YELLOW, df::BLUE,
                                                     df::MAGENTA, df::CYAN,  df::WHITE};
    std::vector<df::DrawnCell> frame;
    for (int row = 0; row < config.rows; ++row) {
        for (int column = 0; column < config.columns; ++column) {
            const int index = row * config.columns + column;
            frame.push_back({{static_cast<float>(column), static_cast<float>(row)},
                             patternCharacter(index, shift),
                             colors[patternColor(index)]});
        }
    }
    return frame;
}

// A frame the game itself drew, from a headless run of the scripted player.
std::vector<df::DrawnCell> gameFrame() {
    HeadlessGame game;
    if (!game.isStarted()) return {};
    GameWalker walker(game.harness());
    for (int frame = 0; frame < GAME_FRAME_AT; ++frame) {
        walker.queueNextKey();
        game.harness().runFrames(1);
    }
    return df::DisplayManager::getInstance().getLastFrame();
}

// False, and the case is marked as failed, when the window cannot be raised.
bool raiseForCase(benchmark::State& state, const char* title) {
    if (raiseWindowTitled(title)) return true;
    state.SkipWithError("cannot raise the window above the others");
    return false;
}

void registerCases(const std::vector<df::DrawnCell>& full, const std::vector<df::DrawnCell>& other_full,
                   const std::vector<df::DrawnCell>& game) {
    // Our window draws every frame it is given here, as a backend does: only the display skips.
    const auto ours = [](const std::vector<df::DrawnCell>& frame, const char* counter, const char* calls_counter) {
        return [frame, counter, calls_counter](benchmark::State& state) {
            if (!raiseForCase(state, WINDOW_TITLE)) return;
            std::vector<df::WindowEvent> events;
            g_window->pollEvents(0, events);
            timeFrames(state, counter, [&frame] { g_window->present(frame, df::BLACK); });
            if (calls_counter) {
                state.counters[calls_counter] = df::priv::getWindowFrameStats(*g_window).draw_calls;
            }
        };
    };
    const auto baseline = [](const std::vector<df::DrawnCell>& frame, const char* counter, const char* calls_counter) {
        return [frame, counter, calls_counter](benchmark::State& state) {
            if (!raiseForCase(state, BASELINE_WINDOW_TITLE)) return;
            g_baseline->pollEvents();
            timeFrames(state, counter, [&frame] { g_baseline->drawFrame(frame, df::BLACK); });
            state.counters[calls_counter] = g_baseline->getDrawCalls();
        };
    };
    benchmark::RegisterBenchmark("Render/empty", ours({}, "render_empty_ms", nullptr))->UseManualTime();
    benchmark::RegisterBenchmark("Render/full_screen", ours(full, "render_full_ms", "draw_calls_grid"))
        ->UseManualTime();
    // Every cell drawn twice over: each second draw must lay its patch to hide the first.
    std::vector<df::DrawnCell> overdrawn = full;
    overdrawn.insert(overdrawn.end(), other_full.begin(), other_full.end());
    benchmark::RegisterBenchmark("Render/full_screen_overdrawn",
                                 ours(overdrawn, "render_full_overdrawn_ms", "draw_calls_overdrawn"))
        ->UseManualTime();
    // The frames the peer benchmark presents too: one cell changing between frames, and none.
    std::vector<df::DrawnCell> one_changed = full;
    one_changed[one_changed.size() / 2].character = '@';
    benchmark::RegisterBenchmark("Render/one_cell", [full, one_changed](benchmark::State& state) {
        if (!raiseForCase(state, SKIPPING_WINDOW_TITLE)) return;
        std::vector<df::WindowEvent> events;
        g_skipping_window->pollEvents(0, events);
        bool odd = false;
        timeFrames(state, "render_one_ms", [&] {
            g_skip.show(*g_skipping_window, odd ? one_changed : full, df::BLACK);
            odd = !odd;
        });
    })->UseManualTime();
    benchmark::RegisterBenchmark("Render/unchanged", [full](benchmark::State& state) {
        if (!raiseForCase(state, SKIPPING_WINDOW_TITLE)) return;
        std::vector<df::WindowEvent> events;
        g_skipping_window->pollEvents(0, events);
        g_skip.show(*g_skipping_window, full, df::BLACK);
        timeFrames(state, "render_still_ms", [&] { g_skip.show(*g_skipping_window, full, df::BLACK); });
    })->UseManualTime();
    benchmark::RegisterBenchmark("Render/game_frame", ours(game, "render_game_ms", "draw_calls_game"))->UseManualTime();
    benchmark::RegisterBenchmark("Baseline/full_screen",
                                 baseline(full, "render_full_baseline_ms", "draw_calls_grid_baseline"))
        ->UseManualTime();
    benchmark::RegisterBenchmark("Baseline/game_frame",
                                 baseline(game, "render_game_baseline_ms", "draw_calls_game_baseline"))
        ->UseManualTime();
}

// Our window with `config`'s size and font, titled `title`; null when it does not open.
std::unique_ptr<df::Backend> openWindow(df::Config config, const char* title, bool redraw_unchanged) {
    config.window_title = title;
    config.redraw_unchanged = redraw_unchanged;
    std::unique_ptr<df::Backend> window = df::priv::makeWindowBackend();
    if (!window || window->open(config) != 0) return nullptr;
    return window;
}

double ratio(const std::map<std::string, double>& results, const char* over, const char* under) {
    const auto top = results.find(over);
    const auto bottom = results.find(under);
    if (top == results.end() || bottom == results.end() || bottom->second <= 0) return -1;
    return top->second / bottom->second;
}

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = takeSmokeFlag(argc, argv);
    const std::vector<df::DrawnCell> game = gameFrame();
    if (game.empty()) {
        std::fprintf(stderr, "The game drew nothing; see bench.log\n");
        return 1;
    }
    df::Config config;
    g_window = openWindow(config, WINDOW_TITLE, true);
    g_skipping_window = openWindow(config, SKIPPING_WINDOW_TITLE, false);
    if (!g_window || !g_skipping_window) {
        std::fprintf(stderr, "No window: is DISPLAY set to a running X server?\n");
        return 1;
    }
    g_baseline = std::make_unique<BaselineRenderer>();
    df::Config baseline = config;
    baseline.window_title = BASELINE_WINDOW_TITLE;
    if (!g_baseline->open(baseline)) {
        std::fprintf(stderr, "The baseline's window did not open\n");
        return 1;
    }
    std::fprintf(stderr, "A game frame of %zu draws\n", game.size());
    registerCases(fullScreen(config), fullScreen(config, PATTERN_OTHER_SHIFT), game);
    // Ours, the baseline and the empty frame are compared with each other: their runs interleave.
    std::map<std::string, double> results = runRegisteredBenchmarks(argc, argv, smoke, 2.0, RUNS_PER_CASE);
    results["render_full_ratio"] = ratio(results, "render_full_baseline_ms", "render_full_ms");
    results["render_game_ratio"] = ratio(results, "render_game_baseline_ms", "render_game_ms");
    results["render_full_over_empty"] = ratio(results, "render_full_ms", "render_empty_ms");
    results["render_game_over_empty"] = ratio(results, "render_game_ms", "render_empty_ms");
    results["render_overdrawn_over_full"] = ratio(results, "render_full_overdrawn_ms", "render_full_ms");
    results["game_frame_draws"] = static_cast<double>(game.size());
    for (const auto& [key, value] : results) printResult(key, value);
    g_baseline.reset();
    g_skipping_window->close();
    g_skipping_window.reset();
    g_window->close();
    g_window.reset();
    return 0;
}
