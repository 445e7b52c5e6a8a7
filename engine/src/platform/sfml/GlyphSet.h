#pragma once

#include <array>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace df::priv {

/// A glyph ready to be laid in a cell: where it is in the atlas texture and where it goes, in
/// whole pixels from the top left pixel of its cell.
struct PlacedGlyph {
    bool visible = false;  // false for blanks and characters the font lacks
    sf::FloatRect texture;
    sf::Vector2f offset;
    sf::Vector2f size;
};

/// Everything the cell renderer needs from the atlas: one entry per 7-bit character and the patch
/// of solid white that background quads are textured with.
struct GlyphSet {
    std::array<PlacedGlyph, 128> glyphs{};
    sf::FloatRect white_square;

    const PlacedGlyph& glyphFor(char ch) const {
        const auto code = static_cast<unsigned char>(ch);
        return glyphs[code < glyphs.size() ? code : static_cast<unsigned char>(' ')];
    }
};

}  // namespace df::priv
