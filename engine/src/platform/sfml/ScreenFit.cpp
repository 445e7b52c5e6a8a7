/*
 * Shrinks a window size to its screen by the tighter of the two side ratios: 4000 x 1000 on 2000 x
 * 1500 scales by 0.5 to 2000 x 500.
 */
#include "platform/sfml/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace df::priv {

sf::Vector2u fitOnScreen(sf::Vector2u wanted, sf::Vector2u screen) {
    if (screen.x == 0 || screen.y == 0 || (wanted.x <= screen.x && wanted.y <= screen.y)) return wanted;
    const double scale = std::min(static_cast<double>(screen.x) / wanted.x, static_cast<double>(screen.y) / wanted.y);
    auto shrunk = [scale](unsigned int side, unsigned int most) {
        // A very thin window can floor to 0 on its short side, hence the lower bound of 1.
        return std::clamp(static_cast<unsigned int>(std::floor(side * scale)), 1u, most);
    };
    return {shrunk(wanted.x, screen.x), shrunk(wanted.y, screen.y)};
}

}  // namespace df::priv
