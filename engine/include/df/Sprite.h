#pragma once

#include <string>
#include <vector>

#include "df/Color.h"
#include "df/Result.h"

namespace df {

/// One picture of a sprite: `height` rows of `width` characters. A space is transparent.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::string> rows;  // exactly `height` rows, each padded to `width`
};

/// The widest and tallest sprite the parser accepts. Every row is padded to the width, so a
/// header may not make a few bytes of file stand for gigabytes of picture.
constexpr int MAX_SPRITE_SIDE = 1000;
/// The most cells (frames × width × height) a sprite may declare: a million, some 250 times the
/// title picture, a few megabytes however few bytes the file holds.
constexpr long long MAX_SPRITE_CELLS = 1000 * 1000;
/// The largest sprite file read, 300 times the title picture: a bigger file is refused unread.
constexpr long long MAX_SPRITE_FILE_BYTES = 1024 * 1024;

/// An animated picture: its frames, its colour and how many game frames each picture stays.
struct Sprite {
    std::string label;
    int width = 0;
    int height = 0;
    Color color = WHITE;
    int slowdown = 1;  // game frames per animation step; 0 holds the first frame
    std::vector<Frame> frames;
};

/// Parses our sprite text format:
///
///     width = 5          header lines `key = value`: width, height, frames, color (name or 0-7),
///     height = 2         slowdown (game frames per animation step); '#' starts a comment line
///     frames = 2
///     color = yellow
///     slowdown = 10
///     ---                each frame: a line `---`, then `height` lines
///     hello              (shorter lines are padded with spaces)
///     world
///     ---
///     HELLO
///     WORLD
///
/// A line longer than `width`, a missing or extra frame, a missing or bad header value (a width
/// or height above MAX_SPRITE_SIDE among them), or more than MAX_SPRITE_CELLS cells in all fails; the reason names the
/// line, counted from 1
/// ("line 5: line longer than width 3"), or else what the header lacks ("has no width in its
/// header"). Carriage returns are dropped; blank lines after the last frame are allowed.
/// `sprite` is filled only on success; its label is left as it was.
Result parseSprite(const std::string& text, Sprite& sprite);

}  // namespace df
