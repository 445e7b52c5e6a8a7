#include "platform/sfml/CellBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/sfml/SfmlColor.h"

namespace df::priv {

namespace {

// Places further out than this, in cells, are not tracked: nobody sees them, and the record of
// touched cells stays small.
constexpr float TRACKED_REACH = 1e5f;
constexpr long long MAX_TRACKED_CELLS = 1 << 20;

}  // namespace

bool CellBatch::spanOf(Vector position, CellSpan& span) {
    const float x = position.getX();
    const float y = position.getY();
    if (!(std::fabs(x) < TRACKED_REACH && std::fabs(y) < TRACKED_REACH)) return false;
    span.left = static_cast<long long>(std::floor(x));
    span.top = static_cast<long long>(std::floor(y));
    span.right = static_cast<long long>(std::ceil(x + 1.f)) - 1;
    span.bottom = static_cast<long long>(std::ceil(y + 1.f)) - 1;
    return true;
}

void CellBatch::build(const std::vector<DrawnCell>& frame, Color background, const CellLayout& layout,
                      const GlyphSet& glyphs) {
    m_vertices.clear();
    const bool tracking = startTracking(frame);
    const sf::Color patch_color = toSfmlColor(background);
    for (const DrawnCell& cell : frame) {
        const sf::Vector2f corner(layout.origin.x + cell.position.getX() * layout.cell_size.x,
                                  layout.origin.y + cell.position.getY() * layout.cell_size.y);
        CellSpan span;
        if (tracking) spanOf(cell.position, span);
        const bool hides_something = !tracking || anyTouched(span);
        if (hides_something) addQuad({corner, layout.cell_size}, glyphs.white_square, patch_color);

        const PlacedGlyph& glyph = glyphs.glyphFor(cell.character);
        if (tracking && (hides_something || glyph.visible)) markTouched(span);
        if (!glyph.visible) continue;
        // The first pixel whose centre lies in the cell.
        const sf::Vector2f first_pixel(std::ceil(corner.x - 0.5f), std::ceil(corner.y - 0.5f));
        addQuad({first_pixel + glyph.offset, glyph.size}, glyph.texture, toSfmlColor(cell.color));
    }
}

bool CellBatch::startTracking(const std::vector<DrawnCell>& frame) {
    if (frame.empty()) return false;
    CellSpan bounds;
    bool first = true;
    for (const DrawnCell& cell : frame) {
        CellSpan span;
        if (!spanOf(cell.position, span)) return false;
        if (first) bounds = span;
        bounds.left = std::min(bounds.left, span.left);
        bounds.top = std::min(bounds.top, span.top);
        bounds.right = std::max(bounds.right, span.right);
        bounds.bottom = std::max(bounds.bottom, span.bottom);
        first = false;
    }
    const long long cells = (bounds.right - bounds.left + 1) * (bounds.bottom - bounds.top + 1);
    if (cells > MAX_TRACKED_CELLS) return false;
    m_tracked = bounds;
    m_touched.assign(static_cast<size_t>(cells), 0);
    return true;
}

size_t CellBatch::touchedIndex(long long column, long long row) const {
    const long long width = m_tracked.right - m_tracked.left + 1;
    return static_cast<size_t>((row - m_tracked.top) * width + column - m_tracked.left);
}

bool CellBatch::anyTouched(const CellSpan& span) const {
    for (long long row = span.top; row <= span.bottom; ++row)
        for (long long column = span.left; column <= span.right; ++column)
            if (m_touched[touchedIndex(column, row)]) return true;
    return false;
}

void CellBatch::markTouched(const CellSpan& span) {
    for (long long row = span.top; row <= span.bottom; ++row)
        for (long long column = span.left; column <= span.right; ++column) m_touched[touchedIndex(column, row)] = 1;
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
    for (const sf::Vertex& vertex : {top_left, top_right, bottom_right, top_left, bottom_right, bottom_left})
        m_vertices.append(vertex);
}

}  // namespace df::priv
