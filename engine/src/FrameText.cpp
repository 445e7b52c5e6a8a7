/*
 * Turns a list of drawn cells into a character grid or into text. Both forms start from blanks and
 * let forEachPlacedCell write the draws through nearestCell, so they agree on rounding and on what
 * falls outside.
 */
#include "FrameText.h"

#include <cmath>

namespace df {

bool nearestCell(const Vector& position, int columns, int rows, int& column, int& row) {
    const long x = std::lround(position.getX());
    const long y = std::lround(position.getY());
    // Tested after rounding: -0.4 becomes cell 0 and is kept, -0.5 becomes -1 and is dropped.
    if (x < 0 || x >= columns || y < 0 || y >= rows) return false;
    column = static_cast<int>(x);
    row = static_cast<int>(y);
    return true;
}

std::vector<std::string> frameToGrid(const std::vector<DrawnCell>& frame, int columns, int rows) {
    if (columns <= 0 || rows <= 0) return {};
    std::vector<std::string> grid(static_cast<size_t>(rows), std::string(static_cast<size_t>(columns), ' '));
    forEachPlacedCell(frame, columns, rows, [&grid](const DrawnCell& cell, size_t column, size_t row) {
        grid[row][column] = cell.character;
    });
    return grid;
}

std::string frameToText(const std::vector<DrawnCell>& frame, int columns, int rows) {
    if (columns <= 0 || rows <= 0) return "";
    // One extra character per line holds the newline: with 80 columns, row 2 starts at index 162.
    const std::size_t line_length = static_cast<std::size_t>(columns) + 1;
    std::string text(line_length * static_cast<std::size_t>(rows), ' ');
    for (int row = 0; row < rows; ++row) text[line_length * row + columns] = '\n';
    forEachPlacedCell(frame, columns, rows, [&text, line_length](const DrawnCell& cell, size_t column, size_t row) {
        // Control characters would break the lines apart.
        const bool printable = cell.character >= ' ' && cell.character <= '~';
        text[line_length * row + column] = printable ? cell.character : '?';
    });
    return text;
}

}  // namespace df
