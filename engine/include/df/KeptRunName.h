#pragma once

#include <ctime>
#include <string>

namespace df {

/// The name of a kept run's recording: its start time in UTC and its seed,
/// "2026-12-31T14-05-09Z_seed1234.rec", so the names sort by start time. A second start in the same
/// second with the same seed adds "-2", "-3", ... before ".rec".
class KeptRunName {
public:
    /// The name of the first file for a run started at `start` with `seed`.
    static std::string make(std::time_t start, unsigned int seed, int copy = 1);
    /// Reads a name made by make(); false for any other name (a file the player put there).
    static bool parse(const std::string& name, std::time_t& start, unsigned int& seed);
    /// A path in `folder` for a new run that names no file there yet ("" when a hundred copies are).
    static std::string freePath(const std::string& folder, std::time_t start, unsigned int seed);
};

}  // namespace df
