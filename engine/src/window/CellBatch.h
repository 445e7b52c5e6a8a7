#pragma once

#include <vector>

#include <SFML/Graphics/VertexArray.hpp>

#include "df/Backend.h"
#include "window/CellLayout.h"
#include "window/GlyphSet.h"

namespace df {

/// Turns a frame's draws into one vertex array over the glyph atlas: for each draw, in draw order,
/// a background patch over the whole cell and then its glyph, so a later draw hides an earlier one
/// at the same place. Fractional cell positions are kept for the patch; the glyph is laid on the
/// first whole pixel of its cell so it stays sharp.
class CellBatch {
public:
    void build(const std::vector<DrawnCell>& frame, Color background, const CellLayout& layout,
               const GlyphSet& glyphs);

    /// Triangles, six vertices per quad.
    const sf::VertexArray& getVertices() const { return m_vertices; }

private:
    void addQuad(sf::FloatRect place, sf::FloatRect texture, sf::Color color);

    sf::VertexArray m_vertices{sf::Triangles};
};

} // namespace df
