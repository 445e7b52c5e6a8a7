#pragma once

#include <string>

#include <SFML/Graphics/Font.hpp>

namespace df::priv {

/// The monospace font the game falls back to when its own is missing (Debian fonts-dejavu-core).
extern const char* const FALLBACK_FONT_PATH;

/// Loads `font_file`; when it is missing, unreadable or no regular file, logs one line and loads `fallback_file`
/// instead. Returns false, having logged one line, when neither loads: the window then draws
/// blocks in place of characters.
bool loadCellFont(sf::Font& font, const std::string& font_file, const std::string& fallback_file = FALLBACK_FONT_PATH);

}  // namespace df::priv
