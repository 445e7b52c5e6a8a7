#pragma once

#include <functional>

/// The program from seeding the random generator to the engine's shut-down. `start_engine` starts
/// the engine's game manager and returns what its startUp returned (the program passes the real
/// start-up; tests pass a headless one). Returns the exit status: 1 when the engine could not
/// start (after shutting it down, with no message of the game's), 0 after the game loop has ended.
int runDelvix(const std::function<int()>& start_engine);
