#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "df/Backend.h"
#include "platform/sfml/ChangedRegions.h"

namespace df::priv {

/// A frame over its background, folded into a number: two frames with different numbers differ.
std::uint64_t fingerprintOf(const std::vector<DrawnCell>& frame, Color background);

/// One small change the window drew and showed: from which frame to which, over which
/// background, and the pixels the regions it changed hold afterwards (BGRA, rows from the top,
/// one block a region).
struct ShownChange {
    std::uint64_t from_print = 0;
    std::uint64_t to_print = 0;
    std::vector<DrawnCell> from;
    std::vector<DrawnCell> to;
    Color background = BLACK;
    std::vector<PixelRect> regions;
    std::vector<std::vector<std::uint32_t>> pixels;

    std::size_t bytes() const;
};

/// The small changes the window showed lately, kept as the pixels they made: an animation that
/// loops (the title's torches) shows the same few changes over and over, and one shown before
/// is put on screen again from its pixels without drawing it. A change is kept only once it
/// comes a second time within the last MAX_SEEN, so one that never comes again costs no more
/// than its fingerprints. Bounded in count and in bytes; the oldest goes first. The pixels are
/// only good for the window size and glyphs they were drawn with: the window forgets them all
/// when either changes.
class RepeatedChanges {
public:
    static constexpr std::size_t MAX_CHANGES = 8;
    static constexpr std::size_t MAX_SEEN = 16;
    static constexpr std::size_t MAX_BYTES = 2 * 1024 * 1024;

    /// The change kept from `from` to `to` over `background` (whose fingerprints are given), or
    /// null when none is.
    const ShownChange* find(std::uint64_t from_print, std::uint64_t to_print, const std::vector<DrawnCell>& from,
                            const std::vector<DrawnCell>& to, Color background) const;
    /// Notes a change shown; true when it was shown within the last MAX_SEEN changes noted, and
    /// is worth keeping.
    bool seenAgain(std::uint64_t from_print, std::uint64_t to_print);
    /// Keeps `change`, making room for it; one bigger than MAX_BYTES alone is not kept.
    void keep(ShownChange change);
    void clear();

    std::size_t size() const { return m_changes.size(); }
    std::size_t bytes() const { return m_bytes; }

private:
    struct Seen {
        std::uint64_t from_print;
        std::uint64_t to_print;
    };

    std::vector<ShownChange> m_changes;  // oldest first
    std::size_t m_bytes = 0;
    std::vector<Seen> m_seen;  // a ring of MAX_SEEN, m_next_seen the oldest once full
    std::size_t m_next_seen = 0;
};

}  // namespace df::priv
