#pragma once

#include <cstdint>
#include <vector>

#include <SFML/Graphics/RenderWindow.hpp>

#include "platform/sfml/ChangedRegions.h"
#include "platform/sfml/Screenshot.h"
#include "platform/sfml/WordPicture.h"

namespace df::priv {

/// The largest side of a screenshot, in pixels: no display shows more, and a picture of a bigger
/// window would take gigabytes and minutes to save.
constexpr unsigned int MAX_SCREENSHOT_SIDE = 8192;

/// Reads the top left `width` x `height` pixels of what was drawn into `window` since it was last
/// displayed into `shot` (its size and pixels, BGRA). One copy out of the driver and nothing more:
/// the game's thread waits for it. Returns false when nothing could be read.
bool readWindowPixels(sf::RenderWindow& window, unsigned int width, unsigned int height, ScreenshotShot& shot);

/// Reads the top left `width` x `height` pixels of `picture` into `shot`, as readWindowPixels
/// reads the GL's. Returns false when nothing could be read.
bool readPicturePixels(const WordPicture& picture, unsigned int width, unsigned int height, ScreenshotShot& shot);

/// Reads `region` of what was drawn into `window` since it was last displayed into `pixels`, one
/// BGRA word a pixel, rows from the top as X takes them. Returns false, `pixels` unspecified,
/// when nothing could be read.
bool readWindowRegion(sf::RenderWindow& window, const PixelRect& region, std::vector<std::uint32_t>& pixels);

}  // namespace df::priv
