#pragma once

#include <SFML/System/Vector2.hpp>

namespace df::priv {

/// Where the cell grid sits in the window, in window pixels.
struct CellLayout {
    sf::Vector2f origin;               // top left corner of cell (0, 0)
    sf::Vector2f cell_size{1.f, 1.f};  // one cell

    /// The grid of `columns` x `rows` cells designed for a window of `design_size` pixels, scaled
    /// as large as fits in `window_size` with its aspect ratio kept and centred (letterboxed). The
    /// origin is on a whole pixel so glyphs can be laid on the pixel grid.
    static CellLayout letterbox(sf::Vector2u window_size, sf::Vector2u design_size, int columns, int rows);

    bool operator==(const CellLayout& other) const { return origin == other.origin && cell_size == other.cell_size; }
    bool operator!=(const CellLayout& other) const { return !(*this == other); }
};

}  // namespace df::priv
