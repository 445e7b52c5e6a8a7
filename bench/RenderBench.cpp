// Rendering in the real window (run it under a virtual X server): a full screen of glyphs changing
// every cell, one cell or none, and the game's own frames in a row, each drawn and shown by the
// game's window (over the virtual server's software GL, laid by the window itself), and a full
// screen and one cell again drawn by the GL; a full screen by the one-text-per-character
// baseline; and an empty frame (the whole window cleared and shown) for the floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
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
#include "platform/sfml/RepeatedChanges.h"
#include "platform/sfml/WindowBackend.h"

namespace {

// Frames walked by the script before the game's frames are taken: a level partly discovered, with
// its items, the player and the counters; then GAME_FRAMES frames in a row, as the game draws them.
constexpr int GAME_FRAME_AT = 120;
constexpr int GAME_FRAMES = 60;
// The one-cell case's changes, two a round (to the other character and back), outnumber the
// changes the window remembers seeing: none comes again soon enough to be kept as pixels.
constexpr int ONE_CELL_ROUNDS = static_cast<int>(df::priv::RepeatedChanges::MAX_SEEN);

// Runs of each case, shuffled among the others'.
constexpr int RUNS_PER_CASE = 8;

// The three windows lie one over another, and the X server copies nothing of a covered window to
// the screen: each case raises its own window by its title before it is timed, as a player's
// window is on top.
constexpr const char* WINDOW_TITLE = "Delvix render bench, every frame drawn whole";
constexpr const char* GAME_WINDOW_TITLE = "Delvix render bench";
constexpr const char* BASELINE_WINDOW_TITLE = "Delvix render bench, baseline";

// Where the benchmark cases draw; made in main before any case runs. The first window draws every
// frame whole (redraw_unchanged); the second is the game's: it skips a frame equal to the one on
// screen and draws only what changed over the picture it keeps.
std::unique_ptr<df::Backend> g_window;
std::unique_ptr<df::Backend> g_game_window;
// The game's window takes its frames through the display's rule, as the game's do: an unchanged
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

// Frames the game itself drew one after another, from a headless run of the scripted player.
std::vector<std::vector<df::DrawnCell>> gameFrames() {
    HeadlessGame game;
    if (!game.isStarted()) return {};
    GameWalker walker(game.harness());
    std::vector<std::vector<df::DrawnCell>> frames;
    for (int frame = 0; frame < GAME_FRAME_AT + GAME_FRAMES; ++frame) {
        walker.queueNextKey();
        game.harness().runFrames(1);
        if (frame >= GAME_FRAME_AT) frames.push_back(df::DisplayManager::getInstance().getLastFrame());
    }
    return frames;
}

// False, and the case is marked as failed, when the window cannot be raised.
bool raiseForCase(benchmark::State& state, const char* title) {
    if (raiseWindowTitled(title)) return true;
    state.SkipWithError("cannot raise the window above the others");
    return false;
}

// How a case's window draws: as it would (over a software GL, laying the frames it can itself),
// or every frame with the GL.
enum class Drawing { AS_IT_WOULD, GL_ONLY };

// Our game's window presenting `frames` in turn, over and over, so each frame differs from the
// last as much as they differ from each other.
benchmark::internal::Benchmark* registerInTurn(const char* name, std::vector<std::vector<df::DrawnCell>> frames,
                                               const char* counter, const char* calls_counter,
                                               Drawing drawing = Drawing::AS_IT_WOULD) {
    return benchmark::RegisterBenchmark(name, [frames, counter, calls_counter, drawing](benchmark::State& state) {
        if (!raiseForCase(state, GAME_WINDOW_TITLE)) return;
        df::priv::drawWindowWithGlOnly(*g_game_window, drawing == Drawing::GL_ONLY);
        std::vector<df::WindowEvent> events;
        g_game_window->pollEvents(0, events);
        size_t next = 0;
        int most_calls = 0;
        timeFrames(state, counter, [&] {
            g_skip.show(*g_game_window, frames[next], df::BLACK);
            next = (next + 1) % frames.size();
            most_calls = std::max(most_calls, df::priv::getWindowFrameStats(*g_game_window).draw_calls);
        });
        if (calls_counter) state.counters[calls_counter] = most_calls;
        df::priv::drawWindowWithGlOnly(*g_game_window, false);
    });
}

void registerCases(const std::vector<df::DrawnCell>& full, const std::vector<df::DrawnCell>& other_full,
                   const std::vector<std::vector<df::DrawnCell>>& game) {
    // The floor: the whole window cleared and shown, every frame.
    benchmark::RegisterBenchmark("Render/empty", [](benchmark::State& state) {
        if (!raiseForCase(state, WINDOW_TITLE)) return;
        std::vector<df::WindowEvent> events;
        g_window->pollEvents(0, events);
        timeFrames(state, "render_empty_ms", [] { g_window->present({}, df::BLACK); });
    })->UseManualTime();
    // Every cell changes every frame: the whole frame is drawn.
    registerInTurn("Render/full_screen", {full, other_full}, "render_full_ms", "draw_calls_grid")->UseManualTime();
    // The same, and one cell changed, drawn by the GL as on a machine whose GL is no software one.
    registerInTurn("Render/full_screen_gl", {full, other_full}, "render_full_gl_ms", "draw_calls_grid_gl",
                   Drawing::GL_ONLY)
        ->UseManualTime();
    // Every cell drawn twice over: each second draw must lay its patch to hide the first.
    std::vector<df::DrawnCell> overdrawn = full;
    overdrawn.insert(overdrawn.end(), other_full.begin(), other_full.end());
    std::vector<df::DrawnCell> other_overdrawn = other_full;
    other_overdrawn.insert(other_overdrawn.end(), full.begin(), full.end());
    registerInTurn("Render/full_screen_overdrawn", {overdrawn, other_overdrawn}, "render_full_overdrawn_ms",
                   "draw_calls_overdrawn")
        ->UseManualTime();
    // The frames the peer benchmark presents too: one cell changing between frames, and none. The
    // cell shows another character each time round, so no change comes again while the window
    // remembers it: every one is drawn, as a game's new one is.
    std::vector<std::vector<df::DrawnCell>> one_cell;
    const size_t middle = full.size() / 2;
    for (int round = 0; round < ONE_CELL_ROUNDS; ++round) {
        std::vector<df::DrawnCell> one_changed = full;
        one_changed[middle].character = patternCharacter(static_cast<int>(middle), 1 + round);
        one_cell.push_back(full);
        one_cell.push_back(std::move(one_changed));
    }
    registerInTurn("Render/one_cell", one_cell, "render_one_ms", "draw_calls_one")->UseManualTime();
    registerInTurn("Render/one_cell_gl", one_cell, "render_one_gl_ms", "draw_calls_one_gl", Drawing::GL_ONLY)
        ->UseManualTime();
    registerInTurn("Render/unchanged", {full}, "render_still_ms", nullptr)->UseManualTime();
    registerInTurn("Render/game_frame", game, "render_game_ms", "draw_calls_game")->UseManualTime();
    benchmark::RegisterBenchmark("Baseline/full_screen", [full](benchmark::State& state) {
        if (!raiseForCase(state, BASELINE_WINDOW_TITLE)) return;
        g_baseline->pollEvents();
        timeFrames(state, "render_full_baseline_ms", [&full] { g_baseline->drawFrame(full, df::BLACK); });
        state.counters["draw_calls_grid_baseline"] = g_baseline->getDrawCalls();
    })->UseManualTime();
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
    const std::vector<std::vector<df::DrawnCell>> game = gameFrames();
    if (game.empty()) {
        std::fprintf(stderr, "The game drew nothing; see bench.log\n");
        return 1;
    }
    df::Config config;
    g_window = openWindow(config, WINDOW_TITLE, true);
    g_game_window = openWindow(config, GAME_WINDOW_TITLE, false);
    if (!g_window || !g_game_window) {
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
    std::fprintf(stderr, "%zu game frames, the first of %zu draws\n", game.size(), game.front().size());
    registerCases(fullScreen(config), fullScreen(config, PATTERN_OTHER_SHIFT), game);
    // Ours, the baseline and the empty frame are compared with each other: their runs interleave.
    std::map<std::string, double> results = runRegisteredBenchmarks(argc, argv, smoke, 2.0, RUNS_PER_CASE);
    results["render_full_ratio"] = ratio(results, "render_full_baseline_ms", "render_full_ms");
    results["render_full_over_empty"] = ratio(results, "render_full_ms", "render_empty_ms");
    results["render_game_over_empty"] = ratio(results, "render_game_ms", "render_empty_ms");
    results["render_one_over_empty"] = ratio(results, "render_one_ms", "render_empty_ms");
    results["render_overdrawn_over_full"] = ratio(results, "render_full_overdrawn_ms", "render_full_ms");
    results["game_frame_draws"] = static_cast<double>(game.front().size());
    for (const auto& [key, value] : results) printResult(key, value);
    g_baseline.reset();
    g_game_window->close();
    g_game_window.reset();
    g_window->close();
    g_window.reset();
    return 0;
}
