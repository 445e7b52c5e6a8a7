// The small changes a window keeps as pixels: found only for the very frames and background they
// were drawn for, and bounded in count and bytes, the oldest going first.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sfml/RepeatedChanges.h"

namespace {

using df::priv::RepeatedChanges;
using df::priv::ShownChange;

std::vector<df::DrawnCell> frameOf(char character, float x = 3.f, df::Color color = df::YELLOW) {
    return {df::DrawnCell{{x, 1.f}, character, color}, df::DrawnCell{{0.f, 0.f}, '#', df::WHITE}};
}

ShownChange changeOf(char from, char to, std::size_t pixel_count = 16, df::Color background = df::BLACK) {
    ShownChange change;
    change.from = frameOf(from);
    change.to = frameOf(to);
    change.background = background;
    change.regions.push_back({0, 0, 4, static_cast<int>(pixel_count / 4)});
    change.pixels.emplace_back(pixel_count, 0x00ffaa00u);
    return change;
}

TEST(RepeatedChanges, AChangeIsFoundOnlyForItsOwnFramesAndBackground) {
    RepeatedChanges changes;
    changes.keep(changeOf('(', ')'));
    ASSERT_NE(changes.find(frameOf('('), frameOf(')'), df::BLACK), nullptr);
    EXPECT_EQ(changes.find(frameOf('('), frameOf(')'), df::BLACK)->pixels[0][0], 0x00ffaa00u);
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
    for (const Miss& miss : misses) EXPECT_EQ(changes.find(miss.from, miss.to, miss.background), nullptr) << miss.what;
}

TEST(RepeatedChanges, KeepsAFewChangesInBoundedBytesTheOldestGoingFirst) {
    RepeatedChanges changes;
    for (std::size_t index = 0; index < RepeatedChanges::MAX_CHANGES + 3; ++index)
        changes.keep(changeOf(static_cast<char>('a' + index), 'z'));
    EXPECT_EQ(changes.size(), RepeatedChanges::MAX_CHANGES);
    EXPECT_EQ(changes.find(frameOf('a'), frameOf('z'), df::BLACK), nullptr);
    EXPECT_EQ(changes.find(frameOf('c'), frameOf('z'), df::BLACK), nullptr);
    EXPECT_NE(changes.find(frameOf('d'), frameOf('z'), df::BLACK), nullptr);

    // Big ones: as many stay as fit in the bytes, and one bigger than them all is not kept.
    const std::size_t quarter = RepeatedChanges::MAX_BYTES / sizeof(std::uint32_t) / 4;
    for (char from = 'A'; from < 'F'; ++from) changes.keep(changeOf(from, 'Z', quarter));
    EXPECT_LE(changes.bytes(), RepeatedChanges::MAX_BYTES);
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_NE(changes.find(frameOf('E'), frameOf('Z'), df::BLACK), nullptr);
    EXPECT_EQ(changes.find(frameOf('B'), frameOf('Z'), df::BLACK), nullptr);
    changes.keep(changeOf('!', 'Z', quarter * 5));
    EXPECT_EQ(changes.find(frameOf('!'), frameOf('Z'), df::BLACK), nullptr);
    EXPECT_EQ(changes.size(), 3u);

    changes.clear();
    EXPECT_EQ(changes.size(), 0u);
    EXPECT_EQ(changes.bytes(), 0u);
    EXPECT_EQ(changes.find(frameOf('E'), frameOf('Z'), df::BLACK), nullptr);
}

}  // namespace
