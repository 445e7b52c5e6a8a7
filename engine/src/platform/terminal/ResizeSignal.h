#pragma once

namespace df::priv {

// The terminal's resize signal (SIGWINCH), heard beside ncurses, which turns the same signal into
// its KEY_RESIZE key. Knowing that no resize has come lets the terminal display skip asking
// ncurses for keys when the terminal has sent none.

/// Listens after whatever handler ncurses has put on the signal, which still runs for each one.
/// False, listening to nothing, when there is no handler to follow: then a resize may be waiting
/// in ncurses at any time.
bool listenForResize();

/// Puts back the handler found by listenForResize. Does nothing unless listening.
void stopListeningForResize();

/// True when a resize has come since the last call (or since listening began), and forgets it.
bool takeResize();

}  // namespace df::priv
