/*
 * Maps engine colours to SFML's through a table that must keep the order of their values.
 */
#include "platform/sfml/SfmlColor.h"

namespace df::priv {

sf::Color toSfmlColor(Color color) {
    static const sf::Color SCREEN_COLORS[] = {
        sf::Color::Black, sf::Color::Red,     sf::Color::Green, sf::Color::Yellow,
        sf::Color::Blue,  sf::Color::Magenta, sf::Color::Cyan,  sf::Color::White,
    };
    // Without this check, such a value would index outside the table.
    if (color < BLACK || color > WHITE) return sf::Color::White;
    return SCREEN_COLORS[color];
}

}  // namespace df::priv
