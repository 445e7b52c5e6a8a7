#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include "df/Color.h"
#include "platform/sfml/ChangedRegions.h"
#include "platform/sfml/WordPicture.h"

namespace df::priv {

/// Lays a CellBatch's quads into a picture on the CPU, pixel for pixel as the GL draws them from
/// the atlas's coloured opaque texels over black (drawCellQuads with `opaque`). For a GL that
/// rasterises in software: its vertex work, binning and raster threads cost a full screen several
/// times what copying the glyphs' texels does.
///
/// It lays the two kinds of quad the window makes: a glyph drawn one texel to a pixel from a whole
/// pixel is a copy of its band's texels; a quad over the white square (a patch, a block) is a fill
/// of its band's colour over the pixels whose centres it covers. A quad it cannot lay exactly (a
/// glyph scaled or between pixels, an edge too near a pixel's centre, a place far out or not a
/// number) stops it: the frame is then the GL's to draw.
class CellComposer {
public:
    /// `white` holds the atlas's opaque white texels, `width` to a row and one band (`band_height`
    /// rows) high; each colour's band is them masked by the colour. `square` is the white square's
    /// place in a band.
    CellComposer(const std::vector<std::uint32_t>& white, int width, int band_height, sf::FloatRect square);

    /// Fills `clip` of `picture` with black, then lays every quad of `vertices` over it in order,
    /// each cut to `clip`. False at the first quad it cannot lay, `clip` then partly laid.
    bool compose(const std::vector<sf::Vertex>& vertices, const PixelRect& clip, WordPicture& picture) const;

private:
    /// Lays the quad at `corner` over `clip`; false when it cannot be laid exactly.
    bool layQuad(const sf::Vertex* corner, const PixelRect& clip, WordPicture& picture) const;

    const std::vector<std::uint32_t>& m_white;
    int m_width;
    int m_band_height;
    sf::FloatRect m_square;
    std::array<std::uint32_t, WHITE + 1> m_masks{};  // each band's colour as a mask of a texel's word
};

}  // namespace df::priv
