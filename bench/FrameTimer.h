#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

/// Times `draw_frame` once per benchmark iteration, as the case's manual time (register the case
/// with UseManualTime), and sets the counter `counter` to the mean in milliseconds.
template <typename DrawFrame>
void timeFrames(benchmark::State& state, const char* counter, DrawFrame draw_frame) {
    using Clock = std::chrono::steady_clock;
    double seconds = 0;
    for (auto _ : state) {
        const Clock::time_point begin = Clock::now();
        draw_frame();
        const double spent = std::chrono::duration<double>(Clock::now() - begin).count();
        state.SetIterationTime(spent);
        seconds += spent;
    }
    state.counters[counter] = seconds * 1e3 / static_cast<double>(state.iterations());
}
