#pragma once

#include <cstddef>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include "platform/sfml/GlyphAtlas.h"

namespace df::priv {

/// Draws `count` vertices of a CellBatch into `target` from `atlas`, in one draw call.
///
/// `opaque` (over black, every glyph inside its cell): from the atlas's opaque texels, unblended,
/// and where the atlas holds coloured bands with the texture replacing the vertex colour, so a
/// software rasteriser only copies texels. Otherwise blended from the white glyphs times the
/// vertex colour. A GL that cannot be made current to switch the texture's use draws the coloured
/// texels times the vertex colour: as every colour is 0 or 255 a channel, the same pixels.
void drawCellQuads(sf::RenderTarget& target, const sf::Vertex* vertices, std::size_t count, const GlyphAtlas& atlas,
                   bool opaque);

}  // namespace df::priv
