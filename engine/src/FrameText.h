#pragma once

#include <string>
#include <vector>

#include "df/Backend.h"

namespace df {

/// A frame as text: `rows` lines of `columns` characters, each ending in a newline. Every draw
/// lands on the cell its position rounds to, later draws over earlier ones; draws outside the grid
/// are left out and blank cells are spaces.
std::string frameToText(const std::vector<DrawnCell>& frame, int columns, int rows);

}  // namespace df
