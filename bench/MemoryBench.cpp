// Memory over a long headless run: the scripted player walks through level after level (a new
// run from the title screen whenever one ends); the resident size after a warm-up is compared
// with the resident size a hundred levels later.
#include <cstdio>

#include "BenchResults.h"
#include "GameWalker.h"
#include "HeadlessGame.h"
#include "ProcStatus.h"

namespace {

// Levels played before the first reading, so allocators and caches have reached their size.
constexpr int WARM_UP_LEVELS = 10;
constexpr int MEASURED_LEVELS = 100;
// A walk that gets stuck ends here instead of running forever.
constexpr int FRAME_LIMIT = 2000000;

// Plays until `levels` levels in all have been entered; false when the frame limit came first.
bool playUntil(GameWalker& walker, df::Harness& harness, int levels, int& frames) {
    while (walker.getLevelsEntered() < levels) {
        if (frames >= FRAME_LIMIT) return false;
        walker.queueNextKey();
        harness.runFrames(1);
        ++frames;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = takeSmokeFlag(argc, argv);
    const int measured_levels = smoke ? 2 : MEASURED_LEVELS;
    HeadlessGame game;
    if (!game.isStarted()) {
        std::fprintf(stderr, "The game did not start; see bench.log\n");
        return 1;
    }
    GameWalker walker(game.harness());
    const ProcStatus self;
    int frames = 0;
    if (!playUntil(walker, game.harness(), WARM_UP_LEVELS, frames)) {
        std::fprintf(stderr, "The walk got stuck before level %d\n", WARM_UP_LEVELS);
        return 1;
    }
    const double rss_before = self.memoryMb("VmRSS");
    const int frames_before = frames;
    const bool finished = playUntil(walker, game.harness(), WARM_UP_LEVELS + measured_levels, frames);
    const double rss_after = self.memoryMb("VmRSS");
    if (!finished) std::fprintf(stderr, "The walk got stuck; the growth covers fewer levels\n");
    std::fprintf(stderr, "%d levels in %d frames: resident %.2f MB, then %.2f MB\n",
                 walker.getLevelsEntered() - WARM_UP_LEVELS, frames - frames_before, rss_before, rss_after);
    printResult("rss_growth_mb", rss_after - rss_before);
    printResult("rss_headless_mb", rss_after);
    printResult("memory_levels", walker.getLevelsEntered() - WARM_UP_LEVELS);
    return 0;
}
