#pragma once

#include <array>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include "df/Color.h"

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
///
/// An atlas may also hold every glyph and the square in each of the eight colours, in bands one
/// above the other, a colour's band `band_height` texels below the last one's (0 when there are
/// no bands): the white texture repeats every band_height texels, so the same place in any band
/// shows the white glyph there too.
struct GlyphSet {
    std::array<PlacedGlyph, 128> glyphs{};
    sf::FloatRect white_square;
    float band_height = 0.f;

    /// Where `rect`, a place in the white glyphs, lies in `color`'s band.
    sf::FloatRect inBand(sf::FloatRect rect, Color color) const {
        // A colour out of range is drawn white, as toSfmlColor draws it.
        const int band = color >= BLACK && color <= WHITE ? color : WHITE;
        rect.top += band_height * static_cast<float>(band);
        return rect;
    }

    const PlacedGlyph& glyphFor(char ch) const {
        const auto code = static_cast<unsigned char>(ch);
        return glyphs[code < glyphs.size() ? code : static_cast<unsigned char>(' ')];
    }
};

}  // namespace df::priv
