#pragma once

namespace df {

/// Sends SFML's own error messages (its error stream) to the engine log, one log line per message,
/// instead of the terminal. Safe to call more than once; lines are dropped while no log is open.
void routeSfmlErrorsToLog();

} // namespace df
