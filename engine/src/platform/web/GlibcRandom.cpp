#include "GlibcRandom.h"

#include <cstddef>

namespace df::priv {

void GlibcRandom::seed(unsigned int seed) {
    // glibc keeps its state in signed 32-bit words and steps the seed as one.
    std::int32_t word = static_cast<std::int32_t>(seed == 0 ? 1 : seed);
    m_words[0] = static_cast<std::uint32_t>(word);
    for (int i = 1; i < LONG_LAG; ++i) {
        // 16807 * word mod (2^31 - 1), by Schrage's method so nothing overflows.
        const std::int64_t high = word / 127773;
        const std::int64_t low = word % 127773;
        word = static_cast<std::int32_t>(16807 * low - 2836 * high);
        if (word < 0) word += 2147483647;
        m_words[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(word);
    }
    m_front = SHORT_LAG;
    m_rear = 0;
    m_seeded = true;
    // The first ten rounds of the state are stirred away unseen.
    for (int i = 0; i < 10 * LONG_LAG; ++i) next();
}

int GlibcRandom::next() {
    if (!m_seeded) seed(1);
    std::uint32_t& front = m_words[static_cast<std::size_t>(m_front)];
    front += m_words[static_cast<std::size_t>(m_rear)];
    const int result = static_cast<int>(front >> 1);
    m_front = (m_front + 1) % LONG_LAG;
    m_rear = (m_rear + 1) % LONG_LAG;
    return result;
}

}  // namespace df::priv
