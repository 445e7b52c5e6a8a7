#pragma once

#include <optional>

#include "df/Vector.h"
#include "support/WalkGrid.h"

namespace df {
class Object;
}

/// How far each cell of the level is from its exit, in moves, for a player that walks by the
/// game's own rule (a move lands where an area holds the player's whole box) and stands on whole
/// cells, as every player does: it spawns on an area's whole-cell centre and moves one cell at a
/// time. The soak bot follows it downhill to reach exits.
class ExitPaths {
public:
    /// Maps the current level of the LevelManager for `player`'s box around `exit`, over the
    /// cells of a `columns` by `rows` view.
    void build(const df::Object* player, const df::Object* exit, int columns, int rows);

    /// Moves from `cell` to the exit; -1 where the exit cannot be reached or the cell is off the
    /// map.
    int distance(df::Vector cell) const { return m_grid ? m_grid->distance(cell) : -1; }

    /// One of the moves that brings `cell` a step closer to the exit, as (dx, dy); false when
    /// there is none (the exit is unreachable, or `cell` is off the map).
    bool stepToward(df::Vector cell, int& dx, int& dy) const { return m_grid && m_grid->stepToward(cell, dx, dy); }

private:
    std::optional<WalkGrid> m_grid;
};
