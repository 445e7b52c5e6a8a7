#pragma once

#include <string>
#include <vector>

class OutputCapture;

/// What one soak of one seed saw.
struct SoakResult {
    long frames = 0;
    int runs_begun = 0;
    int runs_ended = 0;
    int exits_taken = 0;
    int deepest_level = 0;
    int most_objects = 0;
    int unreachable_exits = 0;
    /// The faults of the frame that first had any, each naming the seed and the frame; the soak
    /// of the seed stops there.
    std::vector<std::string> faults;

    /// Adds another seed's counts (and faults) to these.
    void add(const SoakResult& other);
};

/// Where the soak is, for a message should the game end the process itself.
struct SoakPosition {
    unsigned int seed = 0;
    int frame = 0;
};
extern SoakPosition g_soak_position;

/// Starts the real game headless at frame time 0 with random seed `seed`, lets the bot play it
/// for `frames` frames and checks every frame (FrameChecks). `capture` must be capturing the
/// game's standard output. With `record_file` set the play is recorded there, so that the game can
/// replay it (`replay_file`). The working directory must be the game's run directory.
SoakResult soakSeed(unsigned int seed, int frames, OutputCapture& capture, const std::string& record_file = "");
