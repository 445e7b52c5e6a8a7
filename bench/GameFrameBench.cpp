// What a frame of the game costs without a window: a scripted run walking from level to level,
// each frame's step, input, world update and drawing into the recording display; and what building
// one level costs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchResults.h"
#include "GameWalker.h"
#include "HeadlessGame.h"
#include "core/LevelManager.h"
#include "df/WorldManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void BM_GameFrame(benchmark::State& state) {
    HeadlessGame game;
    if (!game.isStarted()) {
        state.SkipWithError("the game did not start");
        return;
    }
    GameWalker walker(game.harness());
    double seconds = 0;
    for (auto _ : state) {
        walker.queueNextKey();  // the path search is the script's work, not the game's
        const Clock::time_point begin = Clock::now();
        game.harness().runFrames(1);
        const Clock::time_point end = Clock::now();
        state.SetIterationTime(secondsBetween(begin, end));
        seconds += secondsBetween(begin, end);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["frame_ns_headless"] = seconds * 1e9 / frames;
    state.counters["levels_walked"] = walker.getLevelsEntered();
}
BENCHMARK(BM_GameFrame)->UseManualTime();

void BM_LevelGeneration(benchmark::State& state) {
    HeadlessGame game;
    if (!game.isStarted()) {
        state.SkipWithError("the game did not start");
        return;
    }
    LevelManager& level_manager = LevelManager::getInstance();
    double seconds = 0;
    int built = 0;
    for (auto _ : state) {
        // Clearing and deleting the last level is not part of building the next; the difficulty
        // goes round the first ten so every level is one a run meets early.
        level_manager.clearLevel();
        df::WorldManager::getInstance().update();
        level_manager.setDifficulty(built % 10);
        const Clock::time_point begin = Clock::now();
        level_manager.generateLevel();
        const Clock::time_point end = Clock::now();
        state.SetIterationTime(secondsBetween(begin, end));
        seconds += secondsBetween(begin, end);
        ++built;
    }
    state.counters["levelgen_us"] = seconds * 1e6 / built;
}
BENCHMARK(BM_LevelGeneration)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = takeSmokeFlag(argc, argv);
    for (const auto& [key, value] : runRegisteredBenchmarks(argc, argv, smoke)) printResult(key, value);
    return 0;
}
