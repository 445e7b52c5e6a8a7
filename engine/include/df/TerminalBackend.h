#pragma once

#include <memory>
#include <string>

#include "df/Backend.h"

namespace df {

/// The game in a terminal (ncurses): the grid drawn one view cell to one terminal cell, centred
/// in a larger terminal, in the terminal's eight colours. `device` is the terminal to draw on;
/// "/dev/tty" is the one the game was started from, so standard output stays free. Output the
/// game writes meanwhile to that same terminal is held back until it has been given back. Keys
/// come as the terminal sends them, each one pressed and released in the frame it arrives; F12
/// writes a text dump of the screen beside the log.
std::unique_ptr<Backend> makeTerminalBackend(const std::string& device = "/dev/tty");

}  // namespace df
