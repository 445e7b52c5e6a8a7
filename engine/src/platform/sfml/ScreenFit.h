#pragma once

#include <SFML/System/Vector2.hpp>

namespace df::priv {

/// The size of a window asked for `wanted` pixels on a screen of `screen` pixels: as asked when
/// it fits, else shrunk to the largest that fits with its shape kept (at least 1 x 1). No window
/// is bigger than its screen: nobody could see the rest, and its frame buffer alone would take
/// gigabytes. A screen of unknown size (0) takes any window.
sf::Vector2u fitOnScreen(sf::Vector2u wanted, sf::Vector2u screen);

}  // namespace df::priv
