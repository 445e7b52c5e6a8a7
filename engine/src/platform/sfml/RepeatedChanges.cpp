#include "platform/sfml/RepeatedChanges.h"

#include <utility>

namespace df::priv {

std::size_t ShownChange::bytes() const {
    std::size_t total = (from.size() + to.size()) * sizeof(DrawnCell);
    for (const std::vector<std::uint32_t>& block : pixels) total += block.size() * sizeof(std::uint32_t);
    return total;
}

const ShownChange* RepeatedChanges::find(const std::vector<DrawnCell>& from, const std::vector<DrawnCell>& to,
                                         Color background) const {
    for (const ShownChange& change : m_changes)
        if (change.background == background && change.to == to && change.from == from) return &change;
    return nullptr;
}

void RepeatedChanges::keep(ShownChange change) {
    const std::size_t added = change.bytes();
    if (added > MAX_BYTES) return;
    size_t dropped = 0;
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
}

}  // namespace df::priv
