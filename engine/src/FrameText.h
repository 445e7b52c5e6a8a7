#pragma once

#include <string>
#include <vector>

#include "df/Backend.h"
#include "df/Vector.h"

namespace df {

/// The cell of a grid of `columns` x `rows` that a drawn position lands on: the nearest one, a half
/// rounded away from zero (2.5 is cell 3). Returns false, leaving `column` and `row` alone, when that cell lies
/// outside the grid. Every text form of a frame places its characters by this.
bool nearestCell(const Vector& position, int columns, int rows, int& column, int& row);

/// Calls `place(cell, column, row)` for each draw of `frame` in draw order, with its nearestCell;
/// draws outside the grid are passed over.
template <typename Place>
void forEachPlacedCell(const std::vector<DrawnCell>& frame, int columns, int rows, Place place) {
    for (const DrawnCell& cell : frame) {
        int column = 0;
        int row = 0;
        if (nearestCell(cell.position, columns, rows, column, row)) {
            place(cell, static_cast<size_t>(column), static_cast<size_t>(row));
        }
    }
}

/// A frame as `rows` lines of `columns` characters, not yet text: every draw lands on its
/// nearestCell, later draws over earlier ones, characters as drawn; blank cells are spaces.
std::vector<std::string> frameToGrid(const std::vector<DrawnCell>& frame, int columns, int rows);

/// A frame as text: `rows` lines of `columns` characters, each ending in a newline. Every draw
/// lands on its nearestCell, later draws over earlier ones; draws outside the grid are left out
/// and blank cells are spaces.
std::string frameToText(const std::vector<DrawnCell>& frame, int columns, int rows);

}  // namespace df
