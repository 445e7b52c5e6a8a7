#include "platform/sfml/WindowCapture.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

#include <SFML/OpenGL.hpp>

namespace df::priv {

bool readWindowPixels(sf::RenderWindow& window, unsigned int width, unsigned int height, ScreenshotShot& shot) {
    const sf::Vector2u size = window.getSize();
    if (width == 0 || height == 0 || width > size.x || height > size.y || !window.setActive(true)) return false;
    // Left uninitialised: the driver fills every byte, and clearing a 4K picture first costs time.
    shot.pixels.reset(new (std::nothrow) std::uint8_t[static_cast<size_t>(width) * height * 4]);
    if (!shot.pixels) return false;
    while (glGetError() != GL_NO_ERROR) {}
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL counts rows from the bottom: the top left corner starts at the window's height. The
    // software driver keeps BGRA: read as it is, the copy is a third of the time.
    glReadPixels(0, static_cast<GLint>(size.y - height), static_cast<GLsizei>(width), static_cast<GLsizei>(height),
                 GL_BGRA, GL_UNSIGNED_BYTE, shot.pixels.get());
    if (glGetError() != GL_NO_ERROR) {
        shot.pixels.reset();
        return false;
    }
    shot.width = width;
    shot.height = height;
    return true;
}

bool readPicturePixels(const WordPicture& picture, unsigned int width, unsigned int height, ScreenshotShot& shot) {
    if (width == 0 || height == 0 || picture.pixels == nullptr || width > static_cast<unsigned int>(picture.width) ||
        height > static_cast<unsigned int>(picture.height))
        return false;
    const size_t row_bytes = static_cast<size_t>(width) * 4;
    shot.pixels.reset(new (std::nothrow) std::uint8_t[row_bytes * height]);
    if (!shot.pixels) return false;
    // The words are BGRA bytes in memory already; only the rows are turned over, as the GL's come.
    for (unsigned int row = 0; row < height; ++row)
        std::memcpy(shot.pixels.get() + static_cast<size_t>(height - 1 - row) * row_bytes,
                    picture.pixels + static_cast<std::ptrdiff_t>(row) * picture.stride, row_bytes);
    shot.width = width;
    shot.height = height;
    return true;
}

bool readWindowRegion(sf::RenderWindow& window, const PixelRect& region, std::vector<std::uint32_t>& pixels) {
    const sf::Vector2u size = window.getSize();
    const int width = region.right - region.left;
    const int height = region.bottom - region.top;
    if (region.isEmpty() || region.left < 0 || region.top < 0 || region.right > static_cast<int>(size.x) ||
        region.bottom > static_cast<int>(size.y) || !window.setActive(true))
        return false;
    pixels.resize(static_cast<size_t>(width) * height);
    while (glGetError() != GL_NO_ERROR) {}
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(region.left, static_cast<GLint>(size.y) - region.bottom, width, height, GL_BGRA, GL_UNSIGNED_BYTE,
                 pixels.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // The GL hands the rows over from the bottom.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top) * width,
                         pixels.begin() + static_cast<std::ptrdiff_t>(top + 1) * width,
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom) * width);
    return true;
}

}  // namespace df::priv
