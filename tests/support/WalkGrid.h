#pragma once

#include <functional>
#include <vector>

#include "df/Box.h"
#include "df/Vector.h"

/// The places a walker can stand on, one cell apart, and the shortest walks between them: the
/// places `anchor` + (i, j), for whole i and j, that lie in `bounds`. A walker moves one cell up,
/// down, right or left (tried in that order, so ties always break the same way) onto a place
/// where `walkable` holds. Lining the places up with the walker's own position keeps a walker
/// that stands off the whole cells exact. `walkable` is asked once a place, when first needed.
class WalkGrid {
public:
    using PlaceTest = std::function<bool(df::Vector place)>;

    /// The four moves as (dx, dy), in the order they are tried.
    static constexpr int kMoves[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};

    WalkGrid(df::Vector anchor, const df::Box& bounds, PlaceTest walkable);

    /// Whether `place` is one of the grid's places (within half a cell).
    bool contains(df::Vector place) const { return indexOf(place) >= 0; }

    /// The shortest walk from `start` to the nearest place where `is_goal` holds, as the places
    /// after each step. The start itself is never the goal; empty when no goal can be reached.
    std::vector<df::Vector> routeFrom(df::Vector start, const PlaceTest& is_goal) const;

    /// Every place a walker standing at `start` can reach, `start` first; empty when it cannot
    /// stand there.
    std::vector<df::Vector> reachableFrom(df::Vector start) const;

    /// Measures, for every place, how many moves it lies from the nearest walkable place where
    /// `is_goal` holds; read back with distance() and stepToward().
    void measureTo(const PlaceTest& is_goal);
    /// Moves from `place` to the nearest goal of the last measureTo(); -1 where none can be
    /// reached or the place is off the grid.
    int distance(df::Vector place) const;
    /// One of the moves that brings `place` a step closer to the nearest goal, as (dx, dy);
    /// false when there is none (no goal can be reached, the place is a goal or off the grid).
    bool stepToward(df::Vector place, int& dx, int& dy) const;

private:
    int indexOf(df::Vector place) const;
    /// The index one move from `index`, or -1 off the grid.
    int neighbour(int index, int move) const;
    df::Vector placeAt(int index) const;
    bool walkable(int index) const;
    /// Breadth first from `start` over walkable places, visiting each reached index once, in
    /// order, until `visit` returns true; returns how each place was entered (-1: not reached).
    std::vector<int> search(int start, const std::function<bool(int index)>& visit) const;

    df::Vector m_anchor;
    int m_anchor_column = 0;  // where the anchor stands in the grid
    int m_anchor_row = 0;
    int m_columns = 0;
    int m_rows = 0;
    PlaceTest m_walkable;
    mutable std::vector<signed char> m_walkable_seen;  // -1 not asked yet, else the answer
    std::vector<int> m_distance;                       // row by row; -1 where no goal can be reached
};
