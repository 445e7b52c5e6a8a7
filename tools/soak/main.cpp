// The soak: a bot plays the real game headless, run after run and level after level, and every
// frame is checked (see FrameChecks). Each seed starts a fresh engine with that random seed, and
// the bot's own choices follow the seed too, so a fault found is found again by the same command.
//   delvix_soak [--seeds N] [--first-seed S] [--frames F]
// plays the seeds S to S+N-1 (default 1 to 200) for F frames each (default 20000), prints a summary
// and exits with status 1 when any frame broke a rule. Run it from the game's run directory.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SoakRun.h"
#include "StdoutCapture.h"

namespace {

constexpr size_t kFaultsShown = 20;

bool g_finished = false;

/// A fatal condition of the game ends the process from inside a frame; say where.
void reportUnexpectedExit() {
    if (g_finished)
        return;
    std::fprintf(stderr,
                 "soak: the game ended the process at seed %u frame %d (see soak.log); again "
                 "with: delvix_soak --first-seed %u --seeds 1 --frames %d\n",
                 g_soak_position.seed, g_soak_position.frame, g_soak_position.seed,
                 g_soak_position.frame + 1);
}

bool readNumber(const char* text, long low, long& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low)
        return false;
    out = value;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    long seeds = 200;
    long first_seed = 1;
    long frames = 20000;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        long* target = option == "--seeds"        ? &seeds
                       : option == "--first-seed" ? &first_seed
                       : option == "--frames"     ? &frames
                                                  : nullptr;
        if (target == nullptr || i + 1 >= argc || !readNumber(argv[++i], 1, *target)) {
            std::fprintf(stderr, "usage: %s [--seeds N] [--first-seed S] [--frames F]\n", argv[0]);
            return 2;
        }
    }
    // Headless and silent: the soak never needs a sound card.
    setenv("ALSOFT_DRIVERS", "null", 0);
    std::atexit(reportUnexpectedExit);

    const auto start = std::chrono::steady_clock::now();
    SoakResult total;
    StdoutCapture capture;
    for (long seed = first_seed; seed < first_seed + seeds; ++seed) {
        const SoakResult result =
            soakSeed(static_cast<unsigned int>(seed), static_cast<int>(frames), capture);
        total.add(result);
        if (!result.faults.empty()) {
            std::fprintf(capture.report(),
                         "soak: fault; again with: delvix_soak --first-seed %ld --seeds 1 "
                         "--frames %ld\n",
                         seed, frames);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // A soak in which the bot never took an exit or lived a run to its end checked neither.
    if (total.exits_taken == 0 || total.runs_ended == 0) {
        total.faults.push_back("the bot took " + std::to_string(total.exits_taken) +
                               " exits and ended " + std::to_string(total.runs_ended) +
                               " runs: too short a soak to check exits and end lines");
    }
    std::FILE* out = capture.report();
    for (size_t i = 0; i < total.faults.size() && i < kFaultsShown; ++i) {
        std::fprintf(out, "soak: %s\n", total.faults[i].c_str());
    }
    std::fprintf(out,
                 "soak: %ld seeds x %ld frames: %ld frames, %d runs begun, %d ended, %d exits "
                 "taken, deepest level %d, at most %d objects, %d exits out of reach, %zu "
                 "faults, %.1f s\n",
                 seeds, frames, total.frames, total.runs_begun, total.runs_ended, total.exits_taken,
                 total.deepest_level, total.most_objects, total.unreachable_exits,
                 total.faults.size(), seconds);
    g_finished = true;
    return total.faults.empty() ? 0 : 1;
}
