#pragma once

#include <string>

#include <SFML/Graphics/Image.hpp>

/// The game's icon: a small room as the game draws one, white walls of '_' and '|' round a
/// magenta 'p', in the game's own font on black, `size` pixels square. Returns false, with the
/// reason in `why`, when the font cannot be read.
bool paintRoomIcon(const std::string& font_file, unsigned int size, sf::Image& icon, std::string& why);
