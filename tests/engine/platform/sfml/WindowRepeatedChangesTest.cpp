// The small changes a window keeps as pixels: found only for the very frames and background they
// were drawn for, kept only for a change that came before, and bounded in count and bytes, the
// oldest going first.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sfml/RepeatedChanges.h"

namespace {

using df::priv::fingerprintOf;
using df::priv::RepeatedChanges;
using df::priv::ShownChange;

std::vector<df::DrawnCell> frameOf(char character, float x = 3.f, df::Color color = df::YELLOW) {
    return {df::DrawnCell{{x, 1.f}, character, color}, df::DrawnCell{{0.f, 0.f}, '#', df::WHITE}};
}

ShownChange changeOf(char from, char to, std::size_t pixel_count = 16, df::Color background = df::BLACK) {
    ShownChange change;
    change.from = frameOf(from);
    change.to = frameOf(to);
    change.from_print = fingerprintOf(change.from, background);
    change.to_print = fingerprintOf(change.to, background);
    change.background = background;
    change.regions.push_back({0, 0, 4, static_cast<int>(pixel_count / 4)});
    change.pixels.emplace_back(pixel_count, 0x00ffaa00u);
    return change;
}

// The change kept from `from` to `to` over `background`, found by their fingerprints.
const ShownChange* found(const RepeatedChanges& changes, const std::vector<df::DrawnCell>& from,
                         const std::vector<df::DrawnCell>& to, df::Color background) {
    return changes.find(fingerprintOf(from, background), fingerprintOf(to, background), from, to, background);
}

TEST(RepeatedChanges, AChangeIsFoundOnlyForItsOwnFramesAndBackground) {
    RepeatedChanges changes;
    changes.keep(changeOf('(', ')'));
    ASSERT_NE(found(changes, frameOf('('), frameOf(')'), df::BLACK), nullptr);
    EXPECT_EQ(found(changes, frameOf('('), frameOf(')'), df::BLACK)->pixels[0][0], 0x00ffaa00u);
    struct Miss {
        const char* what;
        std::vector<df::DrawnCell> from;
        std::vector<df::DrawnCell> to;
        df::Color background;
    };
    const Miss misses[] = {
        {"the change the other way", frameOf(')'), frameOf('('), df::BLACK},
        {"another background", frameOf('('), frameOf(')'), df::BLUE},
        {"a draw a fraction of a cell away", frameOf('(', 3.5f), frameOf(')'), df::BLACK},
        {"another colour", frameOf('('), frameOf(')', 3.f, df::RED), df::BLACK},
        {"a draw fewer", {frameOf('(')[0]}, frameOf(')'), df::BLACK},
    };
    for (const Miss& miss : misses) {
        const bool prints_differ =
            fingerprintOf(miss.from, miss.background) != fingerprintOf(frameOf('('), df::BLACK) ||
            fingerprintOf(miss.to, miss.background) != fingerprintOf(frameOf(')'), df::BLACK);
        EXPECT_TRUE(prints_differ) << miss.what;
        EXPECT_EQ(found(changes, miss.from, miss.to, miss.background), nullptr) << miss.what;
    }
    // Fingerprints alike by chance never stand for frames that differ.
    const std::vector<df::DrawnCell> other = frameOf('[');
    EXPECT_EQ(changes.find(fingerprintOf(frameOf('('), df::BLACK), fingerprintOf(frameOf(')'), df::BLACK), other,
                           frameOf(')'), df::BLACK),
              nullptr);
}

TEST(RepeatedChanges, AChangeIsWorthKeepingOnlyWhenItComesAgainSoon) {
    RepeatedChanges changes;
    EXPECT_FALSE(changes.seenAgain(1, 2));
    EXPECT_TRUE(changes.seenAgain(1, 2));
    EXPECT_FALSE(changes.seenAgain(2, 1)) << "the change back is another";
    // Once as many others came after it as are remembered, it is new again.
    for (std::uint64_t other = 10; other < 10 + RepeatedChanges::MAX_SEEN; ++other)
        EXPECT_FALSE(changes.seenAgain(other, other + 1));
    EXPECT_FALSE(changes.seenAgain(1, 2));
    EXPECT_TRUE(changes.seenAgain(1, 2));
    changes.clear();
    EXPECT_FALSE(changes.seenAgain(1, 2));
}

TEST(RepeatedChanges, KeepsAFewChangesInBoundedBytesTheOldestGoingFirst) {
    RepeatedChanges changes;
    for (std::size_t index = 0; index < RepeatedChanges::MAX_CHANGES + 3; ++index)
        changes.keep(changeOf(static_cast<char>('a' + index), 'z'));
    EXPECT_EQ(changes.size(), RepeatedChanges::MAX_CHANGES);
    EXPECT_EQ(found(changes, frameOf('a'), frameOf('z'), df::BLACK), nullptr);
    EXPECT_EQ(found(changes, frameOf('c'), frameOf('z'), df::BLACK), nullptr);
    EXPECT_NE(found(changes, frameOf('d'), frameOf('z'), df::BLACK), nullptr);

    // Big ones: as many stay as fit in the bytes, and one bigger than them all is not kept.
    const std::size_t quarter = RepeatedChanges::MAX_BYTES / sizeof(std::uint32_t) / 4;
    for (char from = 'A'; from < 'F'; ++from) changes.keep(changeOf(from, 'Z', quarter));
    EXPECT_LE(changes.bytes(), RepeatedChanges::MAX_BYTES);
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_NE(found(changes, frameOf('E'), frameOf('Z'), df::BLACK), nullptr);
    EXPECT_EQ(found(changes, frameOf('B'), frameOf('Z'), df::BLACK), nullptr);
    changes.keep(changeOf('!', 'Z', quarter * 5));
    EXPECT_EQ(found(changes, frameOf('!'), frameOf('Z'), df::BLACK), nullptr);
    EXPECT_EQ(changes.size(), 3u);

    changes.clear();
    EXPECT_EQ(changes.size(), 0u);
    EXPECT_EQ(changes.bytes(), 0u);
    EXPECT_EQ(found(changes, frameOf('E'), frameOf('Z'), df::BLACK), nullptr);
}

}  // namespace
