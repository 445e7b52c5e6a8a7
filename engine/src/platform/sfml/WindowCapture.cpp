#include "platform/sfml/WindowCapture.h"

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

}  // namespace df::priv
