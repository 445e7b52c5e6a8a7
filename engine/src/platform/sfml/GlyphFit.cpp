/*
 * Measures a set of glyphs against one cell: the constructor finds the tallest rise and deepest
 * drop to settle the fit and a shared baseline, and place() then rests a glyph on that baseline.
 */
#include "platform/sfml/GlyphFit.h"

#include <algorithm>
#include <cmath>

namespace df::priv {

GlyphFit::GlyphFit(const std::vector<GlyphMetrics>& glyphs, sf::Vector2i cell_pixels) : m_cell_pixels(cell_pixels) {
    float ascent = 0.f;
    float descent = 0.f;
    for (const GlyphMetrics& glyph : glyphs) {
        if (glyph.bounds.width <= 0.f || glyph.bounds.height <= 0.f) continue;
        // Tops are negative above the baseline. With ascent 10 and descent 3 in a cell 16 high,
        // the baseline lands at round(1.5 + 10) = 12.
        ascent = std::max(ascent, -glyph.bounds.top);
        descent = std::max(descent, glyph.bounds.top + glyph.bounds.height);
        if (glyph.bounds.width > cell_pixels.x) m_fits = false;
    }
    if (ascent + descent > cell_pixels.y) m_fits = false;
    // Whatever room is left above and below the line is shared evenly.
    m_baseline = std::round((cell_pixels.y - (ascent + descent)) / 2.f + ascent);
}

sf::Vector2f GlyphFit::place(const GlyphMetrics& glyph) const {
    const float centred_x = std::round((m_cell_pixels.x - glyph.advance) / 2.f) + glyph.bounds.left;
    // std::clamp needs a low bound no higher than its high one, so an oversized glyph gets 0 as
    // its limit.
    const float max_x = std::max(0.f, m_cell_pixels.x - glyph.bounds.width);
    const float max_y = std::max(0.f, m_cell_pixels.y - glyph.bounds.height);
    return {std::clamp(std::round(centred_x), 0.f, max_x),
            std::clamp(std::round(m_baseline + glyph.bounds.top), 0.f, max_y)};
}

}  // namespace df::priv
