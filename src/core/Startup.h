#pragma once

#include <functional>

/// The program up to its game loop: seeds the random generator, starts the engine through
/// `start_engine` (which returns what the game manager's startUp returned: the program passes the
/// real start-up, tests and tools a headless one), says on standard error when there is no
/// assets folder, loads the title sprite, writes the start line,
/// starts the LevelManager and sets the background. Returns false when the engine could not start;
/// it has then been shut down again, with no message of the game's.
bool startDelvix(const std::function<int()>& start_engine);

/// The whole program: startDelvix, the game loop, the engine's shut-down. Returns the exit status:
/// 1 when the engine could not start, else the status the game loop ended with (0, or 1 after a
/// replay that no longer matched).
int runDelvix(const std::function<int()>& start_engine);
