// The web build's rand must draw glibc's sequence: the levels are built from it. This machine's C
// library is glibc, so its own rand is the reference.
#include <climits>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/web/GlibcRandom.h"

namespace {

TEST(GlibcRandom, DrawsGlibcsSequenceForEverySeed) {
    // 0 is taken as 1; seeds past INT_MAX are stepped as negative words.
    const unsigned int seeds[] = {0u,      1u,          2u,          7u,          25u,     16807u,
                                  127773u, 2147483647u, 2147483648u, 3000000000u, UINT_MAX};
    for (const unsigned int seed : seeds) {
        std::srand(seed);
        df::priv::GlibcRandom random;
        random.seed(seed);
        for (int draw = 0; draw < 5000; ++draw) {
            const int expected = std::rand();
            ASSERT_EQ(random.next(), expected) << "seed " << seed << ", draw " << draw;
        }
    }
}

TEST(GlibcRandom, UnseededDrawsAsSeededWithOne) {
    df::priv::GlibcRandom unseeded;
    std::srand(1);
    for (int draw = 0; draw < 100; ++draw) ASSERT_EQ(unseeded.next(), std::rand()) << "draw " << draw;
}

TEST(GlibcRandom, SeedingAgainStartsTheSequenceAgain) {
    df::priv::GlibcRandom random;
    random.seed(11);
    const int first = random.next();
    for (int draw = 0; draw < 1000; ++draw) random.next();
    random.seed(11);
    EXPECT_EQ(random.next(), first);
}

}  // namespace
