#pragma once

#include <string>
#include <vector>

namespace df::priv {

/// `text` wrapped at its spaces into lines of at most `width` characters (at least 1); only a word
/// longer than a whole line is split.
std::vector<std::string> wrapToWidth(const std::string& text, int width);

/// What a terminal of `columns` x `rows` shows while it is smaller than the grid of
/// `needed_columns` x `needed_rows`: the request for room, wrapped to the width so that no word of
/// it (no number) is cut, in the longest of its forms that fits the rows; only when none fits
/// (a terminal a few cells wide), what fits of the shortest.
std::vector<std::string> tooSmallMessage(int needed_columns, int needed_rows, int columns, int rows);

}  // namespace df::priv
