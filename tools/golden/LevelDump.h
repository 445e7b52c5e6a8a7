#pragma once

#include <string>

/// The plain-text record of the first levels of runs with the seeds 1 to `last_seed`: for every
/// level its number, difficulty and time, then each area (type, centre, size) and each item
/// (type, position, value) in world order. Needs a started engine with an empty world.
std::string dumpLevels(unsigned int last_seed, int levels_per_seed);
