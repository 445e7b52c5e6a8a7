#pragma once

/// The full screen the render benchmarks present, ours and the peer's alike: cell `index`, counted
/// row by row, shows patternCharacter(index) in colour patternColor(index) on black.
/// Printable characters, a different one in every cell of a row.
constexpr int PATTERN_CHARACTERS = 94;
/// Colours by number: red, green, yellow, blue, magenta, cyan, white.
constexpr int PATTERN_COLORS = 7;

/// `shift` turns the pattern into one where every cell shows another character.
inline char patternCharacter(int index, int shift = 0) {
    return static_cast<char>('!' + (index + shift) % PATTERN_CHARACTERS);
}

/// Half the characters round: the shift that changes every cell the most.
constexpr int PATTERN_OTHER_SHIFT = PATTERN_CHARACTERS / 2;

inline int patternColor(int index) { return index % PATTERN_COLORS; }
