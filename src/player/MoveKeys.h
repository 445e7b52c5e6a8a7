#pragma once

#include "df/Keyboard.h"

/// One of the four ways the player moves, a whole cell at a time; it answers to an arrow and a
/// letter.
struct MoveDirection {
    int dx;
    int dy;
    df::Keyboard::Key arrow;
    df::Keyboard::Key letter;
};

inline constexpr MoveDirection MOVE_DIRECTIONS[] = {
    {0, -1, df::Keyboard::UPARROW, df::Keyboard::W},
    {0, 1, df::Keyboard::DOWNARROW, df::Keyboard::S},
    {1, 0, df::Keyboard::RIGHTARROW, df::Keyboard::D},
    {-1, 0, df::Keyboard::LEFTARROW, df::Keyboard::A},
};

/// The direction a key moves the player in, or nullptr for a key that moves nothing.
inline const MoveDirection* findMoveDirection(df::Keyboard::Key key) {
    for (const MoveDirection& direction : MOVE_DIRECTIONS) {
        if (direction.arrow == key || direction.letter == key) return &direction;
    }
    return nullptr;
}
