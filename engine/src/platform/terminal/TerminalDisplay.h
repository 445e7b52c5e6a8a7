#pragma once

#include <memory>
#include <string>

#include "df/Backend.h"

namespace df::priv {

/// display = terminal: the game in the terminal it was started from (/dev/tty, so standard output
/// stays free), drawn with ncurses one view cell to one terminal cell, centred in a larger
/// terminal, in the terminal's eight colours. Output the game writes meanwhile to that same
/// terminal is held back until the terminal has been given back. Keys come as the terminal sends
/// them, each pressed and released in the frame it arrives; F12 writes a text dump of the screen
/// beside the log.
std::unique_ptr<Backend> makeTerminalBackend();

/// Whether the game has a terminal to play in (/dev/tty opens and is one); if not, why not.
bool hasTerminal(std::string& why);

}  // namespace df::priv
