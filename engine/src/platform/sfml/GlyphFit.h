#pragma once

#include <vector>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include "platform/sfml/GlyphSet.h"

namespace df::priv {

/// A glyph as the font renders it: its bounds relative to the pen on the baseline, and its advance.
struct GlyphMetrics {
    sf::FloatRect bounds;
    float advance = 0.f;
};

/// The rule that keeps glyphs inside their cells: every glyph of the set must be at most as wide
/// as the cell, and the tallest ascender plus the deepest descender at most as high.
class GlyphFit {
public:
    /// `cell_pixels` is the number of whole pixels every cell is sure to cover.
    GlyphFit(const std::vector<GlyphMetrics>& glyphs, sf::Vector2i cell_pixels);

    /// Whether every glyph of the set fits the cell.
    bool fits() const { return m_fits; }

    /// Where a glyph of the set goes in its cell: centred on its advance, the baseline shared by
    /// all glyphs, and clamped so no pixel leaves the cell.
    sf::Vector2f place(const GlyphMetrics& glyph) const;

private:
    sf::Vector2i m_cell_pixels;
    float m_baseline = 0.f;
    bool m_fits = true;
};

}  // namespace df::priv
