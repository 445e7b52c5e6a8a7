#pragma once

#include <cstdint>

namespace df::priv {

/// A picture of 32-bit words (blue in the low byte, then green, red and alpha: the order the GL
/// reads the window's pixels back in), rows from the top.
struct WordPicture {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // words from one row's start to the next's
};

}  // namespace df::priv
