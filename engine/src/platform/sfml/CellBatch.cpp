#include "platform/sfml/CellBatch.h"

#include <algorithm>
#include <cmath>

#include "platform/sfml/SfmlColor.h"

namespace df::priv {

namespace {

// Places further out than this, in cells, are not tracked: nobody sees them, and the records of
// the cells stay small.
constexpr float TRACKED_REACH = 1e5f;
constexpr long long MAX_TRACKED_CELLS = 1 << 18;
// How far inside its cell's edges, in pixels, a glyph's outer pixel centres must lie for a patch
// over the cell to be sure to cover them once the rasteriser has snapped the edges.
constexpr float INSIDE_MARGIN = 1.f / 64;
// Copied into each new vertex: sf::Vertex's constructors are not inlined, and a full screen lays
// thousands of vertices.
const sf::Vertex BLANK_VERTEX;

}  // namespace

bool CellBatch::liesInside(const PixelBox& glyph, const PixelBox& cell) {
    return glyph.left + 0.5f >= cell.left + INSIDE_MARGIN && glyph.right - 0.5f <= cell.right - INSIDE_MARGIN &&
           glyph.top + 0.5f >= cell.top + INSIDE_MARGIN && glyph.bottom - 0.5f <= cell.bottom - INSIDE_MARGIN;
}

void CellBatch::PixelBox::unite(const PixelBox& other) {
    if (other.isEmpty()) return;
    if (isEmpty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

CellBatch::PixelBox CellBatch::PixelBox::intersection(const PixelBox& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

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

CellBatch::PixelBox CellBatch::cellBox(Vector position, const CellLayout& layout) {
    const sf::Vector2f corner(layout.origin.x + position.getX() * layout.cell_size.x,
                              layout.origin.y + position.getY() * layout.cell_size.y);
    return {corner.x, corner.y, corner.x + layout.cell_size.x, corner.y + layout.cell_size.y};
}

CellBatch::PixelBox CellBatch::glyphBox(const PixelBox& cell, const PlacedGlyph& glyph) {
    // The first pixel whose centre lies in the cell.
    const float left = std::ceil(cell.left - 0.5f) + glyph.offset.x;
    const float top = std::ceil(cell.top - 0.5f) + glyph.offset.y;
    return {left, top, left + glyph.size.x, top + glyph.size.y};
}

void CellBatch::build(const std::vector<DrawnCell>& frame, Color background, const CellLayout& layout,
                      const GlyphSet& glyphs) {
    m_vertices.clear();
    m_glyphs_inside = true;
    const bool tracking = startTracking(frame, layout);
    if (tracking) markHiddenDraws(frame, layout, glyphs);
    m_one_quad_a_draw = tracking;
    m_quad_of_draw.assign(frame.size(), -1);
    const sf::Color patch_color = toSfmlColor(background);
    for (size_t draw = 0; draw < frame.size(); ++draw) {
        if (tracking && m_hidden[draw]) {
            m_one_quad_a_draw = false;
            continue;
        }
        const DrawnCell& cell = frame[draw];
        if (tracking && !(static_cast<float>(m_spans[draw].left) == cell.position.getX() &&
                          static_cast<float>(m_spans[draw].top) == cell.position.getY()))
            m_one_quad_a_draw = false;
        const PixelBox cell_box = cellBox(cell.position, layout);
        const PixelBox patch = tracking ? drawnWithin(m_spans[draw], cell_box) : cell_box;
        if (!patch.isEmpty()) {
            addQuad(patch, glyphs.inBand(glyphs.white_square, background), patch_color);
            m_one_quad_a_draw = false;
        }

        const PlacedGlyph& glyph = glyphs.glyphFor(cell.character);
        if (!glyph.visible) continue;
        const PixelBox glyph_box = glyphBox(cell_box, glyph);
        const bool inside = liesInside(glyph_box, cell_box);
        m_glyphs_inside = m_glyphs_inside && inside;
        m_quad_of_draw[draw] = static_cast<long>(m_vertices.size());
        addQuad(glyph_box, glyphs.inBand(glyph.texture, cell.color), toSfmlColor(cell.color));
        if (tracking) recordGlyph(glyph_box, inside, m_spans[draw], layout);
    }
    m_one_quad_a_draw = m_one_quad_a_draw && m_glyphs_inside;
}

bool CellBatch::buildFromLast(const CellBatch& last, const std::vector<DrawnCell>& last_frame,
                              const std::vector<DrawnCell>& frame, const CellLayout& layout, const GlyphSet& glyphs) {
    if (!last.m_one_quad_a_draw || last_frame.size() != frame.size() || last.m_quad_of_draw.size() != frame.size())
        return false;
    // Every draw keeps its own whole cell, so no glyph reaches another's and none needs a patch:
    // a glyph that stays inside its cell changes its own quad alone. A glyph shown or hidden
    // would add or take away a quad. The quads are changed as the draws are compared, in one
    // pass: a full screen of new characters costs little more than laying its quads.
    m_one_quad_a_draw = false;
    m_vertices = last.m_vertices;
    m_quad_of_draw = last.m_quad_of_draw;
    for (size_t draw = 0; draw < frame.size(); ++draw) {
        const DrawnCell& before = last_frame[draw];
        const DrawnCell& after = frame[draw];
        if (!(before.position == after.position)) return false;
        const long first = m_quad_of_draw[draw];
        if (before.character == after.character) {
            // A new colour is another band of the atlas as well as another vertex colour.
            if (first >= 0 && !(before.color == after.color))
                recolourQuad(&m_vertices[static_cast<size_t>(first)],
                             glyphs.inBand(glyphs.glyphFor(after.character).texture, after.color),
                             toSfmlColor(after.color));
            continue;
        }
        const PlacedGlyph& glyph = glyphs.glyphFor(after.character);
        if (glyph.visible != (first >= 0)) return false;
        if (!glyph.visible) continue;
        const PixelBox cell_box = cellBox(after.position, layout);
        const PixelBox glyph_box = glyphBox(cell_box, glyph);
        if (!liesInside(glyph_box, cell_box)) return false;
        setQuad(&m_vertices[static_cast<size_t>(first)], glyph_box, glyphs.inBand(glyph.texture, after.color),
                toSfmlColor(after.color));
    }
    m_glyphs_inside = true;
    m_one_quad_a_draw = true;
    return true;
}

bool CellBatch::startTracking(const std::vector<DrawnCell>& frame, const CellLayout& layout) {
    if (frame.empty() || !(layout.cell_size.x > 0.f && layout.cell_size.y > 0.f)) return false;
    m_spans.resize(frame.size());
    for (size_t draw = 0; draw < frame.size(); ++draw)
        if (!spanOf(frame[draw].position, m_spans[draw])) return false;
    CellSpan bounds = m_spans.front();
    for (const CellSpan& span : m_spans) {
        bounds.left = std::min(bounds.left, span.left);
        bounds.top = std::min(bounds.top, span.top);
        bounds.right = std::max(bounds.right, span.right);
        bounds.bottom = std::max(bounds.bottom, span.bottom);
    }
    const long long cells = (bounds.right - bounds.left + 1) * (bounds.bottom - bounds.top + 1);
    if (cells > MAX_TRACKED_CELLS) return false;
    m_tracked = bounds;
    m_drawn.assign(static_cast<size_t>(cells), PixelBox{});
    return true;
}

void CellBatch::markHiddenDraws(const std::vector<DrawnCell>& frame, const CellLayout& layout, const GlyphSet& glyphs) {
    m_hidden.assign(frame.size(), 0);
    m_drawn_later.assign(m_drawn.size(), 0);
    for (size_t draw = frame.size(); draw-- > 0;) {
        const CellSpan& span = m_spans[draw];
        const DrawnCell& cell = frame[draw];
        // Only draws on whole cells are compared; one off the grid is always drawn.
        if (static_cast<float>(span.left) != cell.position.getX() ||
            static_cast<float>(span.top) != cell.position.getY())
            continue;
        const size_t index = cellIndex(span.left, span.top);
        if (m_drawn_later[index]) {
            const PlacedGlyph& glyph = glyphs.glyphFor(cell.character);
            const PixelBox cell_box = cellBox(cell.position, layout);
            m_hidden[draw] = !glyph.visible || liesInside(glyphBox(cell_box, glyph), cell_box);
        }
        m_drawn_later[index] = 1;
    }
}

size_t CellBatch::cellIndex(long long column, long long row) const {
    const long long width = m_tracked.right - m_tracked.left + 1;
    return static_cast<size_t>((row - m_tracked.top) * width + column - m_tracked.left);
}

CellBatch::PixelBox CellBatch::drawnWithin(const CellSpan& span, const PixelBox& cell) const {
    PixelBox drawn;
    for (long long row = span.top; row <= span.bottom; ++row)
        for (long long column = span.left; column <= span.right; ++column) drawn.unite(m_drawn[cellIndex(column, row)]);
    return drawn.isEmpty() ? drawn : drawn.intersection(cell);
}

void CellBatch::recordGlyph(const PixelBox& glyph, bool inside, const CellSpan& span, const CellLayout& layout) {
    // A glyph whose pixels all lie in its draw's cell can be seen only from the cells that the
    // draw touches.
    if (inside) {
        for (long long row = span.top; row <= span.bottom; ++row)
            for (long long column = span.left; column <= span.right; ++column)
                m_drawn[cellIndex(column, row)].unite(glyph);
        return;
    }
    // Otherwise the cells the glyph's box reaches, taken generously (a box ending on a cell's edge counts
    // that cell too: its patch then covers no more than background). Cells beyond the tracked
    // ones hold no draw, so nobody asks about them.
    const auto cellRange = [](float from, float to, float origin, float size, long long first, long long last,
                              long long& begin, long long& end) {
        const double low = std::floor((static_cast<double>(from) - origin) / size);
        const double high = std::floor((static_cast<double>(to) - origin) / size);
        begin = static_cast<long long>(std::clamp(low, static_cast<double>(first), static_cast<double>(last)));
        end = static_cast<long long>(std::clamp(high, static_cast<double>(first), static_cast<double>(last)));
        return high >= static_cast<double>(first) && low <= static_cast<double>(last);
    };
    long long left = 0, right = 0, top = 0, bottom = 0;
    if (!cellRange(glyph.left, glyph.right, layout.origin.x, layout.cell_size.x, m_tracked.left, m_tracked.right, left,
                   right) ||
        !cellRange(glyph.top, glyph.bottom, layout.origin.y, layout.cell_size.y, m_tracked.top, m_tracked.bottom, top,
                   bottom))
        return;
    for (long long row = top; row <= bottom; ++row)
        for (long long column = left; column <= right; ++column) m_drawn[cellIndex(column, row)].unite(glyph);
}

void CellBatch::addQuad(const PixelBox& place, sf::FloatRect texture, sf::Color color) {
    // The four corners are made at once and filled in place: a vertex at a time, the checks of
    // the list's room cost a one-cell frame more than the rest of its quad.
    const size_t first = m_vertices.size();
    m_vertices.insert(m_vertices.end(), 4, BLANK_VERTEX);
    setQuad(&m_vertices[first], place, texture, color);
}

void CellBatch::setQuad(sf::Vertex* corner, const PixelBox& place, sf::FloatRect texture, sf::Color color) {
    corner[0].position = {place.left, place.top};
    corner[1].position = {place.right, place.top};
    corner[2].position = {place.right, place.bottom};
    corner[3].position = {place.left, place.bottom};
    recolourQuad(corner, texture, color);
}

void CellBatch::recolourQuad(sf::Vertex* corner, sf::FloatRect texture, sf::Color color) {
    const float tex_right = texture.left + texture.width;
    const float tex_bottom = texture.top + texture.height;
    corner[0].texCoords = {texture.left, texture.top};
    corner[1].texCoords = {tex_right, texture.top};
    corner[2].texCoords = {tex_right, tex_bottom};
    corner[3].texCoords = {texture.left, tex_bottom};
    for (int index = 0; index < 4; ++index) corner[index].color = color;
}

}  // namespace df::priv
