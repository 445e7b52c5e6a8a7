#pragma once

#include <vector>

#include <SFML/Graphics/VertexArray.hpp>

#include "df/Backend.h"
#include "platform/sfml/CellLayout.h"
#include "platform/sfml/GlyphSet.h"

namespace df::priv {

/// Turns a frame's draws into one vertex array over the glyph atlas: for each draw, in draw order,
/// a background patch over the whole cell and then its glyph, so a later draw hides an earlier one
/// at the same place. The patch is left out where no earlier draw of the frame touches the cell:
/// the cleared window already shows the background there, and a software renderer spends most of
/// a frame filling patches. Fractional cell positions are kept for the patch; the glyph is laid on
/// the first whole pixel of its cell so it stays sharp.
class CellBatch {
public:
    void build(const std::vector<DrawnCell>& frame, Color background, const CellLayout& layout, const GlyphSet& glyphs);

    /// Triangles, six vertices per quad.
    const sf::VertexArray& getVertices() const { return m_vertices; }

private:
    /// The whole cells a draw touches, both ends included: two columns (rows) when it is off
    /// the whole-cell grid.
    struct CellSpan {
        long long left = 0;
        long long top = 0;
        long long right = 0;
        long long bottom = 0;
    };

    /// False for a place too far out to track, or not a number.
    static bool spanOf(Vector position, CellSpan& span);

    void addQuad(sf::FloatRect place, sf::FloatRect texture, sf::Color color);
    /// Sizes the record of touched cells to the frame's draws; false when the frame cannot be
    /// tracked (a place too far out or not a number), and then every draw gets its patch.
    bool startTracking(const std::vector<DrawnCell>& frame);
    size_t touchedIndex(long long column, long long row) const;
    bool anyTouched(const CellSpan& span) const;
    void markTouched(const CellSpan& span);

    sf::VertexArray m_vertices{sf::Triangles};
    // Cells drawn on so far in the frame being built, row by row over m_tracked.
    std::vector<unsigned char> m_touched;
    CellSpan m_tracked;
};

}  // namespace df::priv
