#pragma once

#include <string>

#include <SFML/Graphics/Image.hpp>

namespace df::priv {

/// The largest window icon taken, a side in pixels: window managers show icons of a few dozen
/// pixels, and every pixel of the icon travels to the X server with the window.
constexpr unsigned int MAX_WINDOW_ICON_SIDE = 512;
/// The largest icon file read, in bytes.
constexpr unsigned long MAX_WINDOW_ICON_BYTES = 4ul * 1024 * 1024;

/// Reads the window's icon from the PNG (or other picture SFML reads) at `file`. Returns false,
/// with the reason in `why`, for a file that is missing, no regular file, too big, no picture or
/// of a size beyond MAX_WINDOW_ICON_SIDE.
bool loadWindowIcon(const std::string& file, sf::Image& icon, std::string& why);

}  // namespace df::priv
