#pragma once

#include <string>

/// The plain-text record of the first `levels` levels of the run that the real game plays with
/// the random seed `seed`: the engine starts headless, the title screen takes a P, and each
/// further level is built by the exit, as when the player steps onto it. For every level its
/// number, difficulty and time, then each area (type, centre, size), each item (type, position,
/// value) and the player, in world order. Starts and stops its own engine; the working directory
/// must be the game's run directory (assets in "../assets/").
std::string dumpRun(unsigned int seed, int levels);
