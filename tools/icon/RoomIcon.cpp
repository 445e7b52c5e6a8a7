#include "RoomIcon.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace {

const sf::Color WALL_COLOUR = sf::Color::White;
const sf::Color FLOOR_COLOUR = sf::Color::Black;
const sf::Color PLAYER_COLOUR = sf::Color::Magenta;
const sf::Color OUTSIDE = sf::Color::Transparent;

// The room's margin and its walls are each a sixteenth of the icon: 2 pixels at 32, 16 at 256.
constexpr unsigned int PARTS = 16;
// The player's letter stands this share of the floor's height, as it fills a cell in the game.
constexpr double PLAYER_SHARE = 0.55;

void fill(sf::Image& icon, unsigned int left, unsigned int top, unsigned int right, unsigned int bottom,
          sf::Color colour) {
    for (unsigned int y = top; y < bottom; ++y)
        for (unsigned int x = left; x < right; ++x) icon.setPixel(x, y, colour);
}

// Lays the rendered glyph over the floor at (left, top), its coverage as the colour's strength.
void blendGlyph(const FT_Bitmap& bitmap, unsigned int left, unsigned int top, sf::Color colour, sf::Image& icon) {
    for (unsigned int row = 0; row < bitmap.rows; ++row) {
        for (unsigned int column = 0; column < bitmap.width; ++column) {
            const unsigned int coverage = bitmap.buffer[row * static_cast<unsigned int>(bitmap.pitch) + column];
            const sf::Color under = icon.getPixel(left + column, top + row);
            auto mix = [coverage](sf::Uint8 from, sf::Uint8 to) {
                return static_cast<sf::Uint8>((from * (255 - coverage) + to * coverage) / 255);
            };
            icon.setPixel(left + column, top + row,
                          sf::Color(mix(under.r, colour.r), mix(under.g, colour.g), mix(under.b, colour.b)));
        }
    }
}

// Renders the player's letter at most `height` pixels of ink tall, hinted to the pixel grid, its
// strokes thickened by `weight` pixels so that they stand as firm as the walls.
bool renderPlayer(FT_Face face, unsigned int height, unsigned int weight) {
    // The letter's ink (x-height and descender) is about two thirds of the font's size.
    for (unsigned int pixels = height * 3 / 2 + 2; pixels > 1; --pixels) {
        if (FT_Set_Pixel_Sizes(face, 0, pixels) != 0 || FT_Load_Char(face, 'p', FT_LOAD_NO_BITMAP) != 0 ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
            return false;
        }
        // FreeType's distances are in 64ths of a pixel.
        FT_Outline_Embolden(&face->glyph->outline, static_cast<FT_Pos>(weight) * 64);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
        if (face->glyph->bitmap.rows <= height) return true;
    }
    return false;
}

}  // namespace

unsigned int roomIconMargin(unsigned int size) { return size / PARTS; }
unsigned int roomIconWall(unsigned int size) { return std::max(1u, size / PARTS); }

bool paintRoomIcon(const std::string& font_file, unsigned int size, sf::Image& icon, std::string& why) {
    const unsigned int margin = roomIconMargin(size);
    const unsigned int wall = roomIconWall(size);
    if (size < PARTS) {
        why = "an icon needs at least " + std::to_string(PARTS) + " pixels a side";
        return false;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        why = "FreeType cannot start";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, font_file.c_str(), 0, &face) != 0) {
        why = "cannot read the font " + font_file;
        FT_Done_FreeType(library);
        return false;
    }

    icon.create(size, size, OUTSIDE);
    const unsigned int near = margin;
    const unsigned int far = size - margin;
    fill(icon, near, near, far, far, WALL_COLOUR);
    fill(icon, near + wall, near + wall, far - wall, far - wall, FLOOR_COLOUR);

    const unsigned int floor = far - near - 2 * wall;
    const bool rendered = renderPlayer(face, static_cast<unsigned int>(floor * PLAYER_SHARE), std::max(1u, wall / 2));
    if (rendered) {
        // The letter's ink, not its cell, stands in the middle of the floor, on whole pixels.
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        blendGlyph(bitmap, (size - bitmap.width) / 2, (size - bitmap.rows) / 2, PLAYER_COLOUR, icon);
    } else {
        why = "the font " + font_file + " has no letter p to draw";
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return rendered;
}
