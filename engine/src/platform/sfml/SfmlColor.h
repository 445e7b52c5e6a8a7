#pragma once

#include <SFML/Graphics/Color.hpp>

#include "df/Color.h"

namespace df::priv {

/// The screen colour of an engine colour; an undefined colour shows as white so it stays visible.
sf::Color toSfmlColor(Color color);

}  // namespace df::priv
