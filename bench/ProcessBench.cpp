// The real game as the player runs it, in a window (run it under a virtual X server): the time
// from exec to the first frame on screen, from Q on the title screen to the end of the process,
// the CPU it burns on the title screen and standing still in a run (with unchanged frames
// skipped, and with every frame drawn), and its peak resident size.
//   bench_process <path of the game> [--smoke]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "BenchResults.h"
#include "GameProcess.h"
#include "ProcStatus.h"
#include "core/Rules.h"

namespace {

constexpr int START_TIMEOUT_MS = 30000;
constexpr int SCREENSHOT_TIMEOUT_MS = 10000;

struct Timing {
    double settle_seconds;
    int windows;  // readings taken one after another, their median counting
    double window_seconds;
};

// What one game process showed from its start to standing still in a run.
struct GameReadings {
    double startup_ms = -1;
    double title_pct = -1;
    double run_pct = -1;
    double peak_mb = -1;
    double anon_mb = -1;
    double gl_driver_mb = -1;
};

void sleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// CPU time over wall time of the child, in percent of one core, after a settling pause: the
// median of a few readings in a row.
double cpuPercent(const GameProcess& game, const Timing& timing) {
    sleepSeconds(timing.settle_seconds);
    return ProcStatus(game.getPid()).cpuPercentMedianOver(timing.windows, timing.window_seconds);
}

// Starts the game and waits for its first frame and its window's focus; -1 when that fails.
double startAndFocus(GameProcess& game) {
    if (!game.start()) return -1;
    const double startup_ms = game.waitForFirstFrame(START_TIMEOUT_MS);
    if (startup_ms < 0 || !game.focus()) return -1;
    return startup_ms;
}

// One game from start to a run with the player standing still; the process ends on return, so
// no two games ever share the machine or the display. False, having said why, on any failure.
bool measureGame(const std::string& program, const std::string& config_text, const std::string& title,
                 const Timing& timing, GameReadings& readings) {
    GameProcess game(program, config_text, title);
    readings.startup_ms = startAndFocus(game);
    if (readings.startup_ms < 0) {
        std::fprintf(stderr, "%s: the game did not start or show its window\n", title.c_str());
        return false;
    }
    readings.title_pct = cpuPercent(game, timing);
    if (!game.tapKey("p")) return false;
    readings.run_pct = cpuPercent(game, timing);
    const ProcStatus status(game.getPid());
    readings.peak_mb = status.memoryMb("VmHWM");
    readings.anon_mb = status.memoryMb("RssAnon");
    // The software OpenGL of a virtual X server brings a compiler along; its code is counted apart.
    readings.gl_driver_mb = status.mappedMb("libLLVM") + status.mappedMb("/dri/");
    // Taken after the measuring, so saving the picture costs none of it.
    if (game.screenText(SCREENSHOT_TIMEOUT_MS).find(COINS_TAG) == std::string::npos) {
        std::fprintf(stderr, "%s: P did not start a run (no counters on screen)\n", title.c_str());
        return false;
    }
    return readings.title_pct >= 0 && readings.run_pct >= 0 && readings.peak_mb > 0;
}

// Starts the game, presses Q on the title screen and times the way out; -1 when it never ends.
double measureQuit(const std::string& program, double& startup_ms) {
    GameProcess game(program, "", "Delvix bench quit");
    startup_ms = startAndFocus(game);
    if (startup_ms < 0 || !game.tapKey("q")) return -1;
    return game.waitForExit(START_TIMEOUT_MS);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = takeSmokeFlag(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_process <path of the game> [--smoke]\n");
        return 2;
    }
    const std::string program = argv[1];
    // A run standing still keeps its clock past the measuring (it starts with FIRST_LEVEL_TIME units,
    // a second each): 1 s to settle, then three readings of 3.5 s.
    const Timing timing = smoke ? Timing{0.1, 1, 0.2} : Timing{1.0, 3, 3.5};

    GameReadings skipping;
    GameReadings drawing_all;
    if (!measureGame(program, "", "Delvix bench", timing, skipping) ||
        !measureGame(program, "redraw_unchanged = 1\n", "Delvix bench noskip", timing, drawing_all))
        return 1;
    double quit_startup_ms = -1;
    const double quit_ms = measureQuit(program, quit_startup_ms);
    if (quit_ms < 0) {
        std::fprintf(stderr, "The game did not end after Q\n");
        return 1;
    }

    printResult("startup_ms", median({skipping.startup_ms, drawing_all.startup_ms, quit_startup_ms}));
    printResult("quit_ms", quit_ms);
    printResult("cpu_title_pct", skipping.title_pct);
    printResult("cpu_run_pct", skipping.run_pct);
    printResult("cpu_title_noskip_pct", drawing_all.title_pct);
    printResult("cpu_run_noskip_pct", drawing_all.run_pct);
    printResult("rss_mb", skipping.peak_mb);
    printResult("rss_anon_mb", skipping.anon_mb);
    printResult("rss_gl_driver_mb", skipping.gl_driver_mb);
    return 0;
}
