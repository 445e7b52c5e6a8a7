#pragma once

#include <string>
#include <vector>

#include "df/Backend.h"

namespace df {

/// The cell of a `columns` x `rows` grid that a draw at `position` lands on: the position rounded
/// to the nearest cell, halves away from zero. False when that cell lies outside the grid.
bool gridCellOf(Vector position, int columns, int rows, size_t& column, size_t& row);

/// A frame as `rows` lines of `columns` characters: every draw lands on gridCellOf its position,
/// later draws over earlier ones; draws outside the grid are left out and blank cells are spaces.
std::vector<std::string> frameToGrid(const std::vector<DrawnCell>& frame, int columns, int rows);

/// The grid of frameToGrid as text, each line ending in a newline, with every character that is
/// not printable ASCII shown as '?' (a control character would break the lines apart).
std::string frameToText(const std::vector<DrawnCell>& frame, int columns, int rows);

}  // namespace df
