/*
 * Turns a frame of cells into one run of textured triangles in m_vertices. For each cell, build
 * adds a background patch and then, if the glyph is visible, the glyph in the cell's colour, both
 * through addQuad. Each build starts by clearing the vertices of the one before.
 */
#include "window/CellBatch.h"

#include <cmath>

#include "window/SfmlColor.h"

namespace df {

void CellBatch::build(const std::vector<DrawnCell>& frame, Color background,
                      const CellLayout& layout, const GlyphSet& glyphs) {
    m_vertices.clear();
    const sf::Color patch_color = toSfmlColor(background);
    for (const DrawnCell& cell : frame) {
        const sf::Vector2f corner(layout.origin.x + cell.position.getX() * layout.cell_size.x,
                                  layout.origin.y + cell.position.getY() * layout.cell_size.y);
        // The patch has to go in before its glyph, because triangles drawn later cover earlier
        // ones. For cells sharing a position, the later one's patch therefore hides the earlier
        // glyph within the cell.
        addQuad({corner, layout.cell_size}, glyphs.white_square, patch_color);

        const PlacedGlyph& glyph = glyphs.glyphFor(cell.character);
        if (!glyph.visible) continue;
        // The first pixel whose centre lies in the cell.
        const sf::Vector2f first_pixel(std::ceil(corner.x - 0.5f), std::ceil(corner.y - 0.5f));
        // With a corner at 10.6, pixel 10 has its centre at 10.5, outside the cell, so the glyph
        // starts from ceil(10.1) = 11; a corner at 10.3 gives 10.
        addQuad({first_pixel + glyph.offset, glyph.size}, glyph.texture, toSfmlColor(cell.color));
    }
}

void CellBatch::addQuad(sf::FloatRect place, sf::FloatRect texture, sf::Color color) {
    const float left = place.left, top = place.top;
    const float right = place.left + place.width, bottom = place.top + place.height;
    const float tex_left = texture.left, tex_top = texture.top;
    const float tex_right = texture.left + texture.width;
    const float tex_bottom = texture.top + texture.height;
    const sf::Vertex top_left({left, top}, color, {tex_left, tex_top});
    const sf::Vertex top_right({right, top}, color, {tex_right, tex_top});
    const sf::Vertex bottom_right({right, bottom}, color, {tex_right, tex_bottom});
    const sf::Vertex bottom_left({left, bottom}, color, {tex_left, tex_bottom});
    // Two triangles share the diagonal from top left to bottom right, so those corners appear
    // twice: six vertices a quad.
    for (const sf::Vertex& vertex : {top_left, top_right, bottom_right, top_left, bottom_right,
                                     bottom_left})
        m_vertices.append(vertex);
}

} // namespace df
