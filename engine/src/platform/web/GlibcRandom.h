#pragma once

#include <array>
#include <cstdint>

namespace df::priv {

/// The C library's `rand` as glibc makes it (its default generator, an additive feedback over 34
/// words seeded by a Park-Miller sequence). The game's levels come from `rand`, so a platform whose
/// C library draws another sequence plays this one instead: the same seed, the same levels.
class GlibcRandom {
public:
    /// As `srand(seed)`; a seed of 0 is taken as 1, as glibc takes it.
    void seed(unsigned int seed);
    /// As `rand()`: the next number in [0, 2^31 - 1].
    int next();

private:
    // Each output adds the word 31 places back to the one 3 places back.
    static constexpr int LONG_LAG = 31;
    static constexpr int SHORT_LAG = 3;

    std::array<std::uint32_t, LONG_LAG> m_words{};
    int m_front = SHORT_LAG;  // the word that receives the sum
    int m_rear = 0;           // the word added to it

    /// Unseeded, glibc behaves as seeded with 1.
    bool m_seeded = false;
};

}  // namespace df::priv
