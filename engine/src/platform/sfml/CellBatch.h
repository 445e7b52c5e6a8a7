#pragma once

#include <vector>

#include <SFML/Graphics/PrimitiveType.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include "df/Backend.h"
#include "platform/sfml/CellLayout.h"
#include "platform/sfml/GlyphSet.h"

namespace df::priv {

/// Turns a frame's draws into one list of quads over the glyph atlas, drawn in one call, in draw
/// order, so a later draw hides an earlier one at the same place:
/// - each draw's glyph is laid on the first whole pixel of its cell, so it stays sharp;
/// - before it, a patch of the background colour hides what earlier glyphs of the frame left in
///   its cell: the part of the cell they cover, the cell's fractional edges kept. Where no earlier
///   glyph reaches, the cleared window already shows the background and no patch is laid;
/// - a draw that a later one on the same whole cell hides completely is left out.
/// A software renderer spends most of a frame filling quads, so every pixel not filled counts.
/// Each quad's texture place is in the band of its colour where the atlas has bands: drawn from
/// the coloured texture, the vertex colours need not be read.
class CellBatch {
public:
    void build(const std::vector<DrawnCell>& frame, Color background, const CellLayout& layout, const GlyphSet& glyphs);
    /// Makes the batch build() would give for `frame` out of `last`, the batch built for
    /// `last_frame` with the same layout and glyphs, by changing only the quads of
    /// the draws that changed. It serves a frame of the common kind alone: every draw on a whole
    /// cell of its own, each glyph inside it, and a frame that keeps every place and changes only
    /// characters and colours, a glyph staying shown or blank. False for any other, the batch left
    /// half made: build() then makes it.
    bool buildFromLast(const CellBatch& last, const std::vector<DrawnCell>& last_frame,
                       const std::vector<DrawnCell>& frame, const CellLayout& layout, const GlyphSet& glyphs);

    /// Quads (PRIMITIVE), four vertices each: the software rasteriser fills a list of quads in
    /// 60% of the work it spends on the same quads as pairs of triangles.
    const std::vector<sf::Vertex>& getVertices() const { return m_vertices; }
    static constexpr sf::PrimitiveType PRIMITIVE = sf::Quads;
    /// Whether every glyph of the batch lies inside its cell. Then each quad lands only on pixels
    /// of the background colour: the patch before a glyph clears what earlier glyphs left in its
    /// cell, so a glyph hides whatever lies under its box, drawn blended or not.
    bool glyphsStayInTheirCells() const { return m_glyphs_inside; }

private:
    /// The whole cells a draw touches, both ends included: two columns (rows) when it is off
    /// the whole-cell grid.
    struct CellSpan {
        long long left = 0;
        long long top = 0;
        long long right = 0;
        long long bottom = 0;
    };

    /// A rectangle in window pixels; empty when it has no width or no height.
    struct PixelBox {
        float left = 0.f;
        float top = 0.f;
        float right = 0.f;
        float bottom = 0.f;

        bool isEmpty() const { return !(right > left && bottom > top); }
        void unite(const PixelBox& other);
        PixelBox intersection(const PixelBox& other) const;
    };

    /// False for a place too far out to track, or not a number.
    static bool spanOf(Vector position, CellSpan& span);
    /// A draw's cell, its fractional edges kept.
    static PixelBox cellBox(Vector position, const CellLayout& layout);
    /// Where a glyph lies in `cell`: from the first pixel whose centre is in the cell.
    static PixelBox glyphBox(const PixelBox& cell, const PlacedGlyph& glyph);
    /// Whether every pixel of `glyph` has its centre inside `cell`.
    static bool liesInside(const PixelBox& glyph, const PixelBox& cell);

    void addQuad(const PixelBox& place, sf::FloatRect texture, sf::Color color);
    /// Lays the quad whose four corners start at `corner`.
    static void setQuad(sf::Vertex* corner, const PixelBox& place, sf::FloatRect texture, sf::Color color);
    /// Gives the quad at `corner` another place in the atlas and another colour, where it is.
    static void recolourQuad(sf::Vertex* corner, sf::FloatRect texture, sf::Color color);
    /// Sizes the records of the cells to the frame's draws; false when the frame cannot be
    /// tracked (a place too far out or not a number, or no cell size), and then every draw is
    /// drawn with a patch over its whole cell.
    bool startTracking(const std::vector<DrawnCell>& frame, const CellLayout& layout);
    /// Marks the draws that a later draw on the same whole cell hides: all they lay stays inside
    /// that cell, and the later draw's patch covers whatever of the cell is left drawn on.
    void markHiddenDraws(const std::vector<DrawnCell>& frame, const CellLayout& layout, const GlyphSet& glyphs);
    size_t cellIndex(long long column, long long row) const;
    /// The part of `cell` that glyphs laid so far cover, as one box (empty when none reaches it).
    PixelBox drawnWithin(const CellSpan& span, const PixelBox& cell) const;
    /// Records a glyph laid at `glyph` by a draw touching `span`, `inside` its cell (liesInside),
    /// in every tracked cell it reaches.
    void recordGlyph(const PixelBox& glyph, bool inside, const CellSpan& span, const CellLayout& layout);

    std::vector<sf::Vertex> m_vertices;
    bool m_glyphs_inside = true;
    // Whether every draw lay on a whole cell of its own, with no patch and none left out: then
    // each shown glyph is one quad and nothing else is, and buildFromLast can change it alone.
    bool m_one_quad_a_draw = false;
    // Per draw, while m_one_quad_a_draw: the first vertex of its glyph's quad, or -1 for a blank.
    std::vector<long> m_quad_of_draw;
    CellSpan m_tracked;
    // Per draw of the frame: the cells it touches.
    std::vector<CellSpan> m_spans;
    // Per tracked cell, row by row: the box round the glyphs laid so far that reach into it.
    std::vector<PixelBox> m_drawn;
    // Per tracked cell while the hidden draws are found: whether a later draw sits on it.
    std::vector<unsigned char> m_drawn_later;
    // Per draw of the frame: whether it is left out.
    std::vector<unsigned char> m_hidden;
};

}  // namespace df::priv
