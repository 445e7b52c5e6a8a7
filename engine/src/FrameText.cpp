#include "FrameText.h"

#include <cmath>

namespace df {

bool gridCellOf(Vector position, int columns, int rows, size_t& column, size_t& row) {
    const long x = std::lround(position.getX());
    const long y = std::lround(position.getY());
    if (x < 0 || y < 0 || x >= columns || y >= rows) return false;
    column = static_cast<size_t>(x);
    row = static_cast<size_t>(y);
    return true;
}

std::vector<std::string> frameToGrid(const std::vector<DrawnCell>& frame, int columns, int rows) {
    if (columns <= 0 || rows <= 0) return {};
    std::vector<std::string> grid(static_cast<size_t>(rows), std::string(static_cast<size_t>(columns), ' '));
    for (const DrawnCell& cell : frame) {
        size_t column = 0;
        size_t row = 0;
        if (gridCellOf(cell.position, columns, rows, column, row)) grid[row][column] = cell.character;
    }
    return grid;
}

std::string frameToText(const std::vector<DrawnCell>& frame, int columns, int rows) {
    std::string text;
    for (const std::string& line : frameToGrid(frame, columns, rows)) {
        for (const char ch : line) text += ch >= ' ' && ch <= '~' ? ch : '?';
        text += '\n';
    }
    return text;
}

}  // namespace df
