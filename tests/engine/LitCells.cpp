/*
 * Judges a rendered picture pixel by pixel against the list of cells that should have been drawn.
 * Each lit pixel is matched to the cells whose area holds its centre, its colour channels are
 * compared with the cell's colour, and the totals are checked only after the whole region has been
 * scanned, so a bad picture gives a few failures and not one for each pixel.
 */
#include "LitCells.h"

#include <gtest/gtest.h>

// With the origin at (10, 20) and cells of 8 by 16, position (4.5, 2) gives left 46, top 52, right
// 54, bottom 68.
CellArea areaOf(df::Vector position, sf::Vector2f origin, sf::Vector2f cell) {
    const float left = origin.x + position.getX() * cell.x;
    const float top = origin.y + position.getY() * cell.y;
    return {left, top, left + cell.x, top + cell.y};
}

// The channels add up as int, so the sum can pass 255. A pixel of (40, 40, 16) sums to 96 and
// still counts as dark.
bool lit(sf::Color pixel) { return pixel.r + pixel.g + pixel.b > 96; }

namespace {

// Which screen channels an engine colour has.
struct Channels {
    bool r, g, b;
};

Channels channelsOf(df::Color color) {
    switch (color) {
        case df::RED:
            return {true, false, false};
        case df::GREEN:
            return {false, true, false};
        case df::YELLOW:
            return {true, true, false};
        case df::BLUE:
            return {false, false, true};
        case df::MAGENTA:
            return {true, false, true};
        case df::CYAN:
            return {false, true, true};
        // White lands here, and so does any colour not listed above.
        default:
            return {true, true, true};
    }
}

}  // namespace

bool hasColour(sf::Color pixel, df::Color color) {
    const Channels want = channelsOf(color);
    // Must match both ways: for yellow, (200, 180, 0) passes, but (200, 180, 40) fails for its
    // blue and (200, 10, 0) for its missing green.
    return (pixel.r > 16) == want.r && (pixel.g > 16) == want.g && (pixel.b > 16) == want.b;
}

// A listed cell must light at least four pixels inside the region, so callers leave out blanks and
// draws that fall outside it.
void expectLitCells(const sf::Image& picture, const std::vector<df::DrawnCell>& visible, sf::Vector2f origin,
                    sf::Vector2f cell, sf::IntRect region) {
    const sf::Vector2u size = picture.getSize();
    if (region.width <= 0 || region.height <= 0) region = {0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    std::vector<int> lit_pixels(visible.size(), 0);
    int stray_pixels = 0;
    int wrong_colour = 0;
    for (unsigned int y = 0; y < size.y; ++y) {
        for (unsigned int x = 0; x < size.x; ++x) {
            if (!region.contains(static_cast<int>(x), static_cast<int>(y))) continue;
            const sf::Color pixel = picture.getPixel(x, y);
            if (!lit(pixel)) continue;
            bool owned = false;
            // No early exit: where cells overlap, a pixel counts for each of them and is held
            // against each one's colour.
            for (std::size_t i = 0; i < visible.size(); ++i) {
                if (!areaOf(visible[i].position, origin, cell).holds(x, y)) continue;
                owned = true;
                ++lit_pixels[i];
                if (!hasColour(pixel, visible[i].color)) ++wrong_colour;
            }
            if (!owned) ++stray_pixels;
        }
    }
    // The smallest glyphs ('-', '_') light about ten pixels of a default cell, fewer when they
    // stand a fraction of a cell off the pixel grid; a glyph that is not drawn lights none.
    for (std::size_t i = 0; i < visible.size(); ++i)
        EXPECT_GE(lit_pixels[i], 4) << "'" << visible[i].character << "' at (" << visible[i].position.getX() << ", "
                                    << visible[i].position.getY() << ") is not on screen";
    EXPECT_EQ(stray_pixels, 0) << "pixels lit outside every drawn cell";
    EXPECT_EQ(wrong_colour, 0) << "pixels in a colour not drawn there";
}
