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

namespace {

const char* const TITLE = "Delvix bench";
constexpr int START_TIMEOUT_MS = 30000;

struct Timing {
    double settle_seconds;
    double measure_seconds;
};

double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void sleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// CPU time over wall time of the child, in percent of one core, after a settling pause.
double cpuPercent(const GameProcess& game, const Timing& timing) {
    sleepSeconds(timing.settle_seconds);
    const ProcStatus status(game.getPid());
    const double cpu_before = status.cpuSeconds();
    const double wall_before = nowSeconds();
    sleepSeconds(timing.measure_seconds);
    const double cpu_after = status.cpuSeconds();
    const double wall_after = nowSeconds();
    if (cpu_before < 0 || cpu_after < 0) return -1;
    return 100.0 * (cpu_after - cpu_before) / (wall_after - wall_before);
}

// Starts the game and waits for its first frame and its window's focus; -1 when that fails.
double startAndFocus(GameProcess& game) {
    if (!game.start()) return -1;
    const double startup_ms = game.waitForFirstFrame(START_TIMEOUT_MS);
    if (startup_ms < 0 || !game.focus()) return -1;
    return startup_ms;
}

// The title screen's CPU, then P and the CPU of a run with the player standing still.
bool measureTitleAndRun(GameProcess& game, const Timing& timing, double& title_pct, double& run_pct) {
    title_pct = cpuPercent(game, timing);
    if (!game.tapKey("p")) return false;
    run_pct = cpuPercent(game, timing);
    return title_pct >= 0 && run_pct >= 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const bool smoke = takeSmokeFlag(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_process <path of the game> [--smoke]\n");
        return 2;
    }
    const std::string program = argv[1];
    // A run standing still keeps its clock well past the measuring (it starts with 15 time).
    const Timing timing = smoke ? Timing{0.1, 0.2} : Timing{1.0, 6.0};
    std::vector<double> startups;

    GameProcess skipping(program, "", TITLE);
    const double skipping_startup = startAndFocus(skipping);
    double title_pct = -1, run_pct = -1;
    if (skipping_startup < 0 || !measureTitleAndRun(skipping, timing, title_pct, run_pct)) {
        std::fprintf(stderr, "The game did not start, show its window or take keys\n");
        return 1;
    }
    startups.push_back(skipping_startup);
    const double peak_mb = ProcStatus(skipping.getPid()).memoryMb("VmHWM");

    GameProcess drawing_all(program, "redraw_unchanged = 1\n", TITLE);
    const double drawing_startup = startAndFocus(drawing_all);
    double title_noskip_pct = -1, run_noskip_pct = -1;
    if (drawing_startup < 0 ||
        !measureTitleAndRun(drawing_all, timing, title_noskip_pct, run_noskip_pct)) {
        std::fprintf(stderr, "The game drawing every frame did not start or take keys\n");
        return 1;
    }
    startups.push_back(drawing_startup);

    GameProcess quitting(program, "", TITLE);
    const double quitting_startup = startAndFocus(quitting);
    if (quitting_startup < 0 || !quitting.tapKey("q")) {
        std::fprintf(stderr, "The game to quit did not start or take keys\n");
        return 1;
    }
    const double quit_ms = quitting.waitForExit(START_TIMEOUT_MS);
    startups.push_back(quitting_startup);

    printResult("startup_ms", median(startups));
    printResult("quit_ms", quit_ms);
    printResult("cpu_title_pct", title_pct);
    printResult("cpu_run_pct", run_pct);
    printResult("cpu_title_noskip_pct", title_noskip_pct);
    printResult("cpu_run_noskip_pct", run_noskip_pct);
    printResult("rss_mb", peak_mb);
    return quit_ms < 0 ? 1 : 0;
}
