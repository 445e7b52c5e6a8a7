// Frame pacing with the engine's own pacer at the default frame time: the game on its title
// screen runs one headless frame per beat, and the time each beat starts is recorded.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "BenchResults.h"
#include "HeadlessGame.h"
#include "df/FramePacer.h"

namespace {

constexpr int FRAME_TIME_MS = 33;
constexpr int FRAMES = 600;

using Clock = df::FramePacer::Clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

int main(int argc, char** argv) {
    const int frames = takeSmokeFlag(argc, argv) ? 5 : FRAMES;
    HeadlessGame game;
    if (!game.isStarted()) {
        std::fprintf(stderr, "The game did not start; see bench.log\n");
        return 1;
    }
    df::FramePacer pacer(FRAME_TIME_MS);
    std::vector<Clock::time_point> beats;
    beats.reserve(static_cast<size_t>(frames) + 1);
    pacer.start();
    beats.push_back(Clock::now());
    for (int frame = 0; frame < frames; ++frame) {
        game.harness().runFrames(1);
        pacer.waitForNextFrame();
        beats.push_back(Clock::now());
    }

    std::vector<double> deviations;
    double total = 0;
    for (size_t i = 1; i < beats.size(); ++i) {
        const double period = millisecondsBetween(beats[i - 1], beats[i]);
        total += period;
        deviations.push_back(std::fabs(period - FRAME_TIME_MS));
    }
    std::sort(deviations.begin(), deviations.end());
    const size_t p99 = std::min(deviations.size() - 1, deviations.size() * 99 / 100);
    // Late (positive) or early against start + n frame times; the pacer never wakes early.
    const double drift = millisecondsBetween(beats.front(), beats.back()) - frames * FRAME_TIME_MS;
    std::fprintf(stderr, "%d frames at %d ms, %d beat restarts\n", frames, FRAME_TIME_MS,
                 pacer.getResets());
    printResult("pacing_mean_ms", total / frames);
    printResult("pacing_p99_dev_ms", deviations[p99]);
    printResult("pacing_drift_ms", drift);
    printResult("pacing_resets", pacer.getResets());
    return 0;
}
