#include "FrameText.h"

#include <cmath>

namespace df {

std::string frameToText(const std::vector<DrawnCell>& frame, int columns, int rows) {
    if (columns <= 0 || rows <= 0) return "";
    const std::size_t line_length = static_cast<std::size_t>(columns) + 1;
    std::string text(line_length * static_cast<std::size_t>(rows), ' ');
    for (int row = 0; row < rows; ++row) text[line_length * row + columns] = '\n';
    for (const DrawnCell& cell : frame) {
        const long column = std::lround(cell.position.getX());
        const long row = std::lround(cell.position.getY());
        if (column < 0 || column >= columns || row < 0 || row >= rows) continue;
        // Control characters would break the lines apart.
        const bool printable = cell.character >= ' ' && cell.character <= '~';
        text[line_length * row + column] = printable ? cell.character : '?';
    }
    return text;
}

}  // namespace df
