// Frame pacing of the real game loop at the default frame time, in the real window (run it under
// a virtual X server): the game sits on its title screen while an object of the bench notes the
// time every frame's step event goes out, and ends the game after enough frames.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchResults.h"
#include "core/Startup.h"
#include "df/Config.h"
#include "df/Event.h"
#include "df/EventStep.h"
#include "df/GameManager.h"
#include "df/Object.h"

namespace {

constexpr int FRAMES = 600;

using Clock = std::chrono::steady_clock;

// Notes when each frame begins: the step event is the first thing a frame does after the pacer's
// sleep. Owned by the world like every object; the times live in the bench's vector.
class BeatRecorder : public df::Object {
public:
    BeatRecorder(std::vector<Clock::time_point>& beats, int frames) : m_beats(beats), m_frames(frames) {
        setType("BeatRecorder");
        setSolidness(df::SPECTRAL);
        registerInterest(df::STEP_EVENT);
    }

    int eventHandler(const df::Event* event) override {
        if (event->getType() != df::STEP_EVENT) return 0;
        m_beats.push_back(Clock::now());
        // The first beat starts the count: `frames` whole periods follow it.
        if (static_cast<int>(m_beats.size()) > m_frames) df::GameManager::getInstance().setGameOver();
        return 1;
    }

private:
    std::vector<Clock::time_point>& m_beats;
    int m_frames;
};

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = takeSmokeFlag(argc, argv) ? 5 : FRAMES;
    setenv("ALSOFT_DRIVERS", "null", 1);
    df::Config config;
    config.window_title = "Delvix pacing bench";
    config.log_file = "bench-pacing.log";
    std::vector<Clock::time_point> beats;
    beats.reserve(static_cast<size_t>(frames) + 1);
    const int status = runDelvix([&] {
        const int started = df::GameManager::getInstance().startUp(config);
        if (started == 0) new BeatRecorder(beats, frames);
        return started;
    });
    if (status != 0 || static_cast<int>(beats.size()) <= frames) {
        std::fprintf(stderr, "The game did not run %d frames; see bench-pacing.log\n", frames);
        return 1;
    }

    const int frame_time_ms = config.frame_time;
    std::vector<double> deviations;
    // cppcheck-suppress unsignedLessThanZero ; beats is filled by the game loop, which it cannot follow
    for (size_t i = 1; i < beats.size(); ++i) {
        deviations.push_back(std::fabs(millisecondsBetween(beats[i - 1], beats[i]) - frame_time_ms));
    }
    std::sort(deviations.begin(), deviations.end());
    const size_t p99 = std::min(deviations.size() - 1, deviations.size() * 99 / 100);
    // cppcheck-suppress containerOutOfBounds ; the game loop above filled beats
    const double total_ms = millisecondsBetween(beats.front(), beats.back());
    // Late (positive) or early against the first beat plus whole frame times.
    const double drift = total_ms - frames * frame_time_ms;
    std::fprintf(stderr, "%d frames at %d ms in the window\n", frames, frame_time_ms);
    printResult("pacing_mean_ms", total_ms / frames);
    // cppcheck-suppress containerOutOfBounds ; the game loop above filled beats
    printResult("pacing_p99_dev_ms", deviations[p99]);
    printResult("pacing_drift_ms", drift);
    // cppcheck-suppress containerOutOfBounds ; the game loop above filled beats
    printResult("pacing_max_dev_ms", deviations.back());
    return 0;
}
