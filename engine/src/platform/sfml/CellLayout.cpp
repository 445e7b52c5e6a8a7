/*
 * Scales the designed grid by the tighter window axis, then derives its origin and cell size.
 */
#include "platform/sfml/CellLayout.h"

#include <algorithm>
#include <cmath>

namespace df::priv {

CellLayout CellLayout::letterbox(sf::Vector2u window_size, sf::Vector2u design_size, int columns, int rows) {
    CellLayout layout;
    // Returns 1 x 1 cells at the origin, before anything divides by these.
    if (design_size.x == 0 || design_size.y == 0 || columns <= 0 || rows <= 0) return layout;
    const float scale =
        std::min(static_cast<float>(window_size.x) / design_size.x, static_cast<float>(window_size.y) / design_size.y);
    const sf::Vector2f grid(design_size.x * scale, design_size.y * scale);
    // An 800 x 600 design in 1000 x 801 scales by 1.25; 25.5 spare rows floor to 25.
    layout.origin = {std::floor((window_size.x - grid.x) / 2.f), std::floor((window_size.y - grid.y) / 2.f)};
    layout.cell_size = {grid.x / columns, grid.y / rows};
    return layout;
}

}  // namespace df::priv
