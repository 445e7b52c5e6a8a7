#pragma once

#include <cstdint>
#include <vector>

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "platform/sfml/GlyphSet.h"

namespace df::priv {

/// The printable characters of a font rendered once, at the largest size that fits a cell (up to
/// MAX_CHARACTER_SIZE), into one
/// texture of our own that also holds a small white square for solid quads, so a whole frame can
/// be drawn with one texture. Its texels are premultiplied by their alpha: draw it with BLEND.
///
/// A second texture holds the same colour channels with every texel opaque. Over black, a quad
/// blended from the first leaves exactly its colour channels and full alpha: drawn from the
/// second without blending, it gives the same pixels, and a software rasteriser then fills it
/// without reading the window first.
///
/// Where it stays within MAX_COLOURED_TEXELS and its glyphs are not scaled, that second texture
/// holds every glyph in each of the eight colours, in bands (GlyphSet::inBand): every colour is 0
/// or 255 in each channel, so a coloured texel is exactly the white one times its colour, and a
/// quad drawn from it with the texture replacing the vertex colour gives the same pixels as the
/// white one modulated, in the rasteriser's plainest fragment code.
class GlyphAtlas {
public:
    /// How the atlas's quads blend over the window: the same picture as plain alpha blending of
    /// white glyphs, in a form a software rasteriser blends on its fast path.
    static const sf::BlendMode BLEND;

    /// The largest font size glyphs are rendered at, in pixels: a bigger cell shows them scaled
    /// up to fill it, so the atlas stays a few megabytes whatever the window and grid.
    static constexpr unsigned int MAX_CHARACTER_SIZE = 128;
    /// The most texels the coloured bands may take, all eight together (four bytes each): 1.2 MB
    /// for the game's 1024 x 768 window, 2.4 MB for its grid on a full HD screen. Past it, for
    /// bigger cells, the opaque texture keeps the white glyphs alone, modulated by the colour.
    static constexpr unsigned long MAX_COLOURED_TEXELS = 1ul << 20;

    /// Renders the atlas for cells of `cell_size` window pixels. Returns false when even the
    /// smallest size does not fit or the texture cannot be made.
    bool build(const sf::Font& font, sf::Vector2f cell_size);
    /// With no font to draw with: every printable character but the blank becomes a block of its
    /// colour, a pixel inside its cell on each side so neighbours stay apart. Returns false only
    /// when the texture cannot be made.
    bool buildBlocks(sf::Vector2f cell_size);

    const sf::Texture& getTexture() const { return m_texture; }
    /// The texels of getTexture(), their alpha made whole: draw it with sf::BlendNone over black.
    /// In bands of every colour when isColoured().
    const sf::Texture& getOpaqueTexture() const { return m_opaque_texture; }
    /// Whether the opaque texture holds each colour's glyphs, to be drawn with the texture
    /// replacing the vertex colour; the glyph set then places them (GlyphSet::band_height).
    bool isColoured() const { return m_glyphs.band_height > 0.f; }
    /// While isColoured(): the opaque white texels the bands are made from, as BGRA words
    /// (getTexelsWidth() to a row, one band high), for the window to lay glyphs itself.
    const std::vector<std::uint32_t>& getOpaqueWhiteTexels() const { return m_white_texels; }
    int getTexelsWidth() const { return m_texels_width; }
    const GlyphSet& getGlyphs() const { return m_glyphs; }
    /// The font size the glyphs were rendered at (0 before a successful build, and for blocks).
    unsigned int getCharacterSize() const { return m_character_size; }
    /// Whether a build, of glyphs or of blocks, has succeeded.
    bool isBuilt() const { return m_built; }

private:
    /// Uploads `premultiplied` as the texture, and its opaque twin, in coloured bands where they
    /// fit, noting the bands in `glyphs`; false when either texture cannot be made.
    bool upload(sf::Image& premultiplied, bool smooth, GlyphSet& glyphs);
    /// Makes the opaque texture from the opaque white `texels`, one band a colour; false, the
    /// texture left to be made again, when it cannot be made that big.
    bool uploadColouredBands(const sf::Image& texels);
    /// Keeps the opaque white `texels` as words (none when null).
    void keepWhiteTexels(const sf::Image* texels);

    sf::Texture m_texture;
    sf::Texture m_opaque_texture;
    std::vector<std::uint32_t> m_white_texels;
    int m_texels_width = 0;
    GlyphSet m_glyphs;
    unsigned int m_character_size = 0;
    bool m_built = false;
};

}  // namespace df::priv
