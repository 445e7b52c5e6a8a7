#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector2.hpp>

#include "df/Backend.h"
#include "df/Sprite.h"
#include "support/ChildProcess.h"
#include "support/Desktop.h"

/// A screenshot as the engine's F12 saves it: the window's picture and the text of its grid.
struct Shot {
    std::string name;  // the files' path without ".png" or ".txt"
    sf::Image picture;
    std::vector<std::string> grid;
};

/// Reads the two files of a screenshot; false when either is missing or unreadable.
bool loadShot(const std::string& base, Shot& shot);

/// F12 as a player presses it on `desktop`, and the screenshot `game` saves, found by the line its
/// log (read by `log`) gains. An empty Shot, and a test failure naming how the game ended, when
/// none is saved within 30 seconds or the game ends first.
Shot takeScreenshot(const Desktop& desktop, ChildProcess& game, const std::function<std::string()>& log);

/// Screenshots until one shows what `wanted` looks for, the game ends, or `limit` passes: the game
/// draws a key's effect in some later frame.
Shot screenshotShowing(const Desktop& desktop, ChildProcess& game, const std::function<std::string()>& log,
                       const std::function<bool(const Shot&)>& wanted, std::chrono::seconds limit);

/// The value a HUD counter shows on row 1 as "| Label N |", if it is there.
std::optional<int> counterValue(const std::vector<std::string>& grid, const std::string& label);

/// What the three HUD counters draw for these values, where the view places them in an 80-column
/// view: text, dashes above and below, and a bar at each end.
std::vector<df::DrawnCell> hudCells(int time, int lives, int coins);

/// Every character of `grid` rows [first_row, end_row) that is not a space, in `color`.
std::vector<df::DrawnCell> gridCells(const std::vector<std::string>& grid, int first_row, int end_row, df::Color color);

/// The cell of the player's 'p' below the HUD, if it is shown.
std::optional<sf::Vector2i> playerCell(const std::vector<std::string>& grid);

/// Whether the grid shows exactly `frame` with its corner at (`column`, `row`) and nothing else.
bool gridShowsOnly(const std::vector<std::string>& grid, const df::Frame& frame, int column, int row);
