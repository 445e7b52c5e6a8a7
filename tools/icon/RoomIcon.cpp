#include "RoomIcon.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

// The room, one character a cell: white walls round the magenta player. Five columns of three
// rows of a monospace font make a square.
constexpr std::array<std::string_view, 3> ROOM = {
    " ___ ",
    "| p |",
    "|___|",
};
constexpr unsigned int COLUMNS = 5;
constexpr unsigned int ROWS = 3;
const sf::Color WALL_COLOUR = sf::Color::White;
const sf::Color PLAYER_COLOUR = sf::Color::Magenta;

// FreeType's sizes are in 64ths of a pixel.
constexpr double FROM_26_6 = 1.0 / 64.0;

// Lays one rendered glyph over the picture at (left, top), its coverage as the colour's strength.
void blendGlyph(const FT_Bitmap& bitmap, int left, int top, sf::Color colour, sf::Image& icon) {
    const sf::Vector2u size = icon.getSize();
    for (unsigned int row = 0; row < bitmap.rows; ++row) {
        for (unsigned int column = 0; column < bitmap.width; ++column) {
            const int x = left + static_cast<int>(column);
            const int y = top + static_cast<int>(row);
            if (x < 0 || y < 0 || x >= static_cast<int>(size.x) || y >= static_cast<int>(size.y)) continue;
            const unsigned int coverage = bitmap.buffer[row * static_cast<unsigned int>(bitmap.pitch) + column];
            const sf::Color under = icon.getPixel(static_cast<unsigned int>(x), static_cast<unsigned int>(y));
            auto mix = [coverage](sf::Uint8 from, sf::Uint8 to) {
                return static_cast<sf::Uint8>((from * (255 - coverage) + to * coverage) / 255);
            };
            icon.setPixel(static_cast<unsigned int>(x), static_cast<unsigned int>(y),
                          sf::Color(mix(under.r, colour.r), mix(under.g, colour.g), mix(under.b, colour.b)));
        }
    }
}

}  // namespace

bool paintRoomIcon(const std::string& font_file, unsigned int size, sf::Image& icon, std::string& why) {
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

    // The font size whose characters fill a cell across; a monospace bar then spans the cell
    // down too, so the walls join up.
    const double cell_width = static_cast<double>(size) / COLUMNS;
    const double cell_height = static_cast<double>(size) / ROWS;
    FT_Set_Pixel_Sizes(face, 0, 100);
    FT_Load_Char(face, 'M', FT_LOAD_DEFAULT);
    const double advance_at_100 = face->glyph->advance.x * FROM_26_6;
    const double scale = cell_width / advance_at_100;
    FT_Set_Pixel_Sizes(face, 0, std::max(1u, static_cast<unsigned int>(100 * scale)));
    // Rows stand so that a wall's bar fills its cell from top to bottom.
    FT_Load_Char(face, '|', FT_LOAD_RENDER);
    const double bar_height = face->glyph->bitmap.rows;
    const double bar_top = face->glyph->bitmap_top;

    icon.create(size, size, sf::Color::Black);
    for (unsigned int row = 0; row < ROWS; ++row) {
        for (unsigned int column = 0; column < COLUMNS; ++column) {
            const char character = ROOM[row][column];
            if (character == ' ' || FT_Load_Char(face, static_cast<FT_ULong>(character), FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot glyph = face->glyph;
            // Each character stands centred across its cell, on the row's baseline.
            const double cell_left = column * cell_width + (cell_width - glyph->advance.x * FROM_26_6) / 2;
            const double baseline = row * cell_height + (cell_height - bar_height) / 2 + bar_top;
            const sf::Color colour = character == 'p' ? PLAYER_COLOUR : WALL_COLOUR;
            blendGlyph(glyph->bitmap, static_cast<int>(cell_left) + glyph->bitmap_left,
                       static_cast<int>(baseline) - glyph->bitmap_top, colour, icon);
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return true;
}
