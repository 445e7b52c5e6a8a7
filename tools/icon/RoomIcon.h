#pragma once

#include <string>

#include <SFML/Graphics/Image.hpp>

/// The game's icon, `size` pixels square: a room as the game draws one, white walls round a black
/// floor with the magenta player 'p' (in the game's own font) in its middle, and nothing outside
/// the room (transparent). The room is centred with the same margin on every side, and its walls
/// are whole pixels wide at every size, so a small icon is as sharp as a large one. Returns false,
/// with the reason in `why`, when the font cannot be read or the size is too small for a room.
bool paintRoomIcon(const std::string& font_file, unsigned int size, sf::Image& icon, std::string& why);

/// The margin round the room and the width of its walls, in whole pixels, for an icon of `size`.
unsigned int roomIconMargin(unsigned int size);
unsigned int roomIconWall(unsigned int size);
