// The soak: a bot plays the real game headless, run after run and level after level, and every
// frame is checked (see FrameChecks). Each seed starts a fresh engine with that random seed, and
// the bot's own choices follow the seed too, so a fault found is found again by the same command.
//   delvix_soak [--seeds N] [--first-seed S] [--frames F] [--expect-runs R] [--record FILE]
// plays the seeds S to S+N-1 (default 1 to 200) for F frames each (default 20000), prints a summary
// and exits with status 1 when any frame broke a rule, or when the bot ended fewer than R runs or
// took fewer than R exits (a soak that never gets there checks nothing of them). Run it from the
// game's run directory.
// --record writes the play to FILE (each seed in turn: give it with --seeds 1), and the game
// plays it again, in its window, with `replay_file = FILE` in df-config.txt.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SoakRun.h"
#include "support/OutputCapture.h"

namespace {

constexpr size_t kFaultsShown = 20;

bool g_finished = false;

/// A fatal condition of the game ends the process from inside a frame; say where.
void reportUnexpectedExit() {
    if (g_finished) return;
    std::fprintf(stderr,
                 "soak: the game ended the process at seed %u frame %d (see soak.log); again "
                 "with: delvix_soak --first-seed %u --seeds 1 --frames %d\n",
                 g_soak_position.seed, g_soak_position.frame, g_soak_position.seed, g_soak_position.frame + 1);
}

bool readNumber(const char* text, long low, long& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low) return false;
    out = value;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long seeds = 200;
    long first_seed = 1;
    long frames = 20000;
    long expect_runs = 0;
    std::string record_file;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--record" && i + 1 < argc) {
            record_file = argv[++i];
            continue;
        }
        long* target = option == "--seeds"         ? &seeds
                       : option == "--first-seed"  ? &first_seed
                       : option == "--frames"      ? &frames
                       : option == "--expect-runs" ? &expect_runs
                                                   : nullptr;
        if (target == nullptr || i + 1 >= argc || !readNumber(argv[++i], target == &expect_runs ? 0 : 1, *target)) {
            std::fprintf(stderr,
                         "usage: %s [--seeds N] [--first-seed S] [--frames F] [--expect-runs R] "
                         "[--record FILE]\n",
                         argv[0]);
            return 2;
        }
    }
    // Headless and silent: the soak never needs a sound card.
    setenv("ALSOFT_DRIVERS", "null", 0);
    std::atexit(reportUnexpectedExit);

    const auto start = std::chrono::steady_clock::now();
    SoakResult total;
    OutputCapture capture;
    for (long seed = first_seed; seed < first_seed + seeds; ++seed) {
        const SoakResult result =
            soakSeed(static_cast<unsigned int>(seed), static_cast<int>(frames), capture, record_file);
        total.add(result);
        if (!result.faults.empty()) {
            std::fprintf(capture.report(),
                         "soak: fault; again with: delvix_soak --first-seed %ld --seeds 1 "
                         "--frames %ld --record fault.rec\n",
                         seed, frames);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (total.exits_taken < expect_runs || total.runs_ended < expect_runs) {
        total.faults.push_back("the bot took " + std::to_string(total.exits_taken) + " exits and ended " +
                               std::to_string(total.runs_ended) + " runs, fewer than the " +
                               std::to_string(expect_runs) + " expected of each");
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
                 total.deepest_level, total.most_objects, total.unreachable_exits, total.faults.size(), seconds);
    g_finished = true;
    return total.faults.empty() ? 0 : 1;
}
