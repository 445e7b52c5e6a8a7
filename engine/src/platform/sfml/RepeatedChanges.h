#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "df/Backend.h"
#include "platform/sfml/ChangedRegions.h"

namespace df::priv {

/// One small change the window drew and showed: from which frame to which, over which
/// background, and the pixels the regions it changed hold afterwards (BGRA, rows from the top,
/// one block a region).
struct ShownChange {
    std::vector<DrawnCell> from;
    std::vector<DrawnCell> to;
    Color background = BLACK;
    std::vector<PixelRect> regions;
    std::vector<std::vector<std::uint32_t>> pixels;

    std::size_t bytes() const;
};

/// The small changes the window showed lately, kept as the pixels they made: an animation that
/// loops (the title's torches) shows the same few changes over and over, and one shown before
/// is put on screen again from its pixels without drawing it. Bounded in count and in bytes;
/// the oldest goes first. The pixels are only good for the window size and glyphs they were
/// drawn with: the window forgets them all when either changes.
class RepeatedChanges {
public:
    static constexpr std::size_t MAX_CHANGES = 8;
    static constexpr std::size_t MAX_BYTES = 2 * 1024 * 1024;

    /// The change kept from `from` to `to` over `background`, or null when none is.
    const ShownChange* find(const std::vector<DrawnCell>& from, const std::vector<DrawnCell>& to,
                            Color background) const;
    /// Keeps `change`, making room for it; one bigger than MAX_BYTES alone is not kept.
    void keep(ShownChange change);
    void clear();

    std::size_t size() const { return m_changes.size(); }
    std::size_t bytes() const { return m_bytes; }

private:
    std::vector<ShownChange> m_changes;  // oldest first
    std::size_t m_bytes = 0;
};

}  // namespace df::priv
