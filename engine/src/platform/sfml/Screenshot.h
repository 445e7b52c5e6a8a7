#pragma once

#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include "df/Backend.h"

namespace df::priv {

/// Saves `picture` as the next numbered PNG in `directory` and the frame's cells beside it as a
/// ".txt" of the same name; logs where they went, or why they could not be written.
/// Returns the path both share, without extension ("" on failure).
std::string saveScreenshot(const sf::Image& picture, const std::vector<DrawnCell>& frame, int columns, int rows,
                           const std::string& directory);

}  // namespace df::priv
