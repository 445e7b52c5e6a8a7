/*
 * Remembers changes between frames at two levels: a ring of fingerprint pairs, which tells when a
 * change comes back, and a bounded list of whole changes with their pixels. Fingerprints are the
 * cheap first test, and find() compares the cells before it accepts a match. The running byte
 * total must move with the list, as it does in keep() and clear().
 */
#include "platform/sfml/RepeatedChanges.h"

#include <cstring>
#include <utility>

namespace df::priv {

namespace {

std::uint64_t mixed(std::uint64_t print, std::uint64_t value) {
    // A step of a 64-bit multiplicative hash: every bit of the value reaches the high bits.
    return (print ^ value) * 0x9e3779b97f4a7c15ull;
}

std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

std::uint64_t fingerprintOf(const std::vector<DrawnCell>& frame, Color background) {
    std::uint64_t print = mixed(frame.size(), static_cast<std::uint64_t>(background));
    for (const DrawnCell& cell : frame) {
        const std::uint64_t place =
            static_cast<std::uint64_t>(bitsOf(cell.position.getX())) << 32 | bitsOf(cell.position.getY());
        // The unsigned casts keep a negative char or colour from sign-extending into bits that are
        // not its own.
        const std::uint64_t looks = static_cast<std::uint64_t>(static_cast<unsigned char>(cell.character)) << 32 |
                                    static_cast<std::uint32_t>(cell.color);
        print = mixed(mixed(print, place), looks);
    }
    return print;
}

std::size_t ShownChange::bytes() const {
    std::size_t total = (from.size() + to.size()) * sizeof(DrawnCell);
    for (const std::vector<std::uint32_t>& block : pixels) total += block.size() * sizeof(std::uint32_t);
    return total;
}

// The pointer returned goes into m_changes, so it holds good only until the next keep() or
// clear().
const ShownChange* RepeatedChanges::find(std::uint64_t from_print, std::uint64_t to_print,
                                         const std::vector<DrawnCell>& from, const std::vector<DrawnCell>& to,
                                         Color background) const {
    for (const ShownChange& change : m_changes) {
        if (change.from_print != from_print || change.to_print != to_print) continue;
        // Equal fingerprints are only likely equal frames: the frames themselves decide.
        if (change.background == background && change.to == to && change.from == from) return &change;
    }
    return nullptr;
}

bool RepeatedChanges::seenAgain(std::uint64_t from_print, std::uint64_t to_print) {
    for (const Seen& seen : m_seen)
        if (seen.from_print == from_print && seen.to_print == to_print) return true;
    if (m_seen.size() < MAX_SEEN) {
        m_seen.push_back({from_print, to_print});
    } else {
        // Once 16 pairs are noted, the 17th new one overwrites slot 0 and slot 1 becomes the
        // oldest. A pair found above is not noted again, so it ages from when it was first noted.
        m_seen[m_next_seen] = {from_print, to_print};
        m_next_seen = (m_next_seen + 1) % MAX_SEEN;
    }
    return false;
}

void RepeatedChanges::keep(ShownChange change) {
    const std::size_t added = change.bytes();
    // Without this test the loop below would drop all the kept changes and still end over the
    // limit.
    if (added > MAX_BYTES) return;
    size_t dropped = 0;
    // Counts first, then erases once: with 8 changes kept the oldest goes for the count alone, and
    // more follow while the bytes do not fit.
    while (dropped < m_changes.size() && (m_changes.size() - dropped >= MAX_CHANGES || m_bytes + added > MAX_BYTES)) {
        m_bytes -= m_changes[dropped].bytes();
        ++dropped;
    }
    m_changes.erase(m_changes.begin(), m_changes.begin() + static_cast<std::ptrdiff_t>(dropped));
    m_bytes += added;
    m_changes.push_back(std::move(change));
}

void RepeatedChanges::clear() {
    m_changes.clear();
    m_bytes = 0;
    m_seen.clear();
    m_next_seen = 0;
}

}  // namespace df::priv
