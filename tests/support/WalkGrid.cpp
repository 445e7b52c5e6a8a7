/*
 * Breadth-first walks over a grid whose places are numbered row by row, so one int stands for a
 * place in every table. Public methods turn a position into an index with indexOf(), work on
 * indices through neighbour() and walkable(), and turn results back with placeAt(). Routes and
 * reachable places come from a fresh search() at each call. Distances are instead stored by
 * measureTo(), which must run before distance() or stepToward() can give anything but -1 or false.
 */
#include "WalkGrid.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

WalkGrid::WalkGrid(df::Vector anchor, const df::Box& bounds, PlaceTest walkable)
    : m_anchor(anchor), m_walkable(std::move(walkable)) {
    const df::Vector corner = bounds.getCorner();
    // Offsets are whole steps from the anchor, rounded inward to stay in bounds. With the anchor
    // at x 2.5 and bounds from 0 to 10, they run from -2 to 7: ten columns, the anchor in column
    // 2, places from 0.5 to 9.5.
    const int first_column = static_cast<int>(std::ceil(corner.getX() - anchor.getX()));
    const int last_column = static_cast<int>(std::floor(corner.getX() + bounds.getHorizontal() - anchor.getX()));
    const int first_row = static_cast<int>(std::ceil(corner.getY() - anchor.getY()));
    const int last_row = static_cast<int>(std::floor(corner.getY() + bounds.getVertical() - anchor.getY()));
    m_anchor_column = -first_column;
    m_anchor_row = -first_row;
    m_columns = std::max(0, last_column - first_column + 1);
    m_rows = std::max(0, last_row - first_row + 1);
    m_walkable_seen.assign(static_cast<size_t>(m_columns * m_rows), -1);
    m_distance.assign(m_walkable_seen.size(), -1);
}

int WalkGrid::indexOf(df::Vector place) const {
    // Rounds to the nearest place: with the anchor at x 2.5 in column 2, x 4.6 is 2.1 away and
    // falls in column 4.
    const long column = m_anchor_column + std::lround(place.getX() - m_anchor.getX());
    const long row = m_anchor_row + std::lround(place.getY() - m_anchor.getY());
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows) return -1;
    return static_cast<int>(row * m_columns + column);
}

int WalkGrid::neighbour(int index, int move) const {
    // Column and row are checked apart, because index + 1 at the end of a row would be the first
    // place of the next one.
    const int column = index % m_columns + kMoves[move][0];
    const int row = index / m_columns + kMoves[move][1];
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows) return -1;
    return row * m_columns + column;
}

df::Vector WalkGrid::placeAt(int index) const {
    // Counted from the anchor, as a walker's own moves are.
    const int dx = index % m_columns - m_anchor_column;
    const int dy = index / m_columns - m_anchor_row;
    return m_anchor + df::Vector(static_cast<float>(dx), static_cast<float>(dy));
}

bool WalkGrid::walkable(int index) const {
    signed char& seen = m_walkable_seen[static_cast<size_t>(index)];
    // The answer is kept for the grid's lifetime, so a place that changes later needs a new grid.
    if (seen < 0) seen = m_walkable(placeAt(index)) ? 1 : 0;
    return seen == 1;
}

std::vector<int> WalkGrid::search(int start, const std::function<bool(int index)>& visit) const {
    // This table also marks what has been reached. A place is marked when it is queued, not when
    // it is visited, so two neighbours cannot queue it twice. The start is not tested for being
    // walkable; callers that care test it first.
    std::vector<int> entered_by(m_walkable_seen.size(), -1);
    std::deque<int> frontier;
    entered_by[static_cast<size_t>(start)] = 4;  // the start: entered by no move
    frontier.push_back(start);
    while (!frontier.empty()) {
        const int here = frontier.front();
        frontier.pop_front();
        if (visit(here)) break;
        for (int move = 0; move < 4; ++move) {
            const int next = neighbour(here, move);
            if (next < 0 || entered_by[static_cast<size_t>(next)] >= 0 || !walkable(next)) continue;
            entered_by[static_cast<size_t>(next)] = move;
            frontier.push_back(next);
        }
    }
    return entered_by;
}

std::vector<df::Vector> WalkGrid::routeFrom(df::Vector start, const PlaceTest& is_goal) const {
    const int from = indexOf(start);
    if (from < 0) return {};
    int goal = -1;
    const std::vector<int> entered_by = search(from, [&](int index) {
        if (index == from || !is_goal(placeAt(index))) return false;
        goal = index;
        return true;
    });
    std::vector<df::Vector> route;
    // Walks back from the goal by undoing the move that entered each place: with 10 columns, index
    // 34 entered by (0, 1) came from 24. Putting each place in front leaves the route in walking
    // order, without the start. With no goal found, at is -1 and the route stays empty.
    for (int at = goal; at >= 0 && at != from;) {
        route.insert(route.begin(), placeAt(at));
        const int move = entered_by[static_cast<size_t>(at)];
        at -= kMoves[move][0] + kMoves[move][1] * m_columns;
    }
    return route;
}

std::vector<df::Vector> WalkGrid::reachableFrom(df::Vector start) const {
    const int from = indexOf(start);
    std::vector<df::Vector> reached;
    if (from < 0 || !walkable(from)) return reached;
    search(from, [&](int index) {
        reached.push_back(placeAt(index));
        return false;
    });
    return reached;
}

void WalkGrid::measureTo(const PlaceTest& is_goal) {
    m_distance.assign(m_walkable_seen.size(), -1);
    std::deque<int> frontier;
    // All goals enter the queue at distance 0 before any spreading, so the first wave to reach a
    // place comes from its nearest goal. Since each move has an opposite, the count from the goal
    // is also the count to it.
    for (int index = 0; index < static_cast<int>(m_distance.size()); ++index) {
        if (walkable(index) && is_goal(placeAt(index))) {
            m_distance[static_cast<size_t>(index)] = 0;
            frontier.push_back(index);
        }
    }
    while (!frontier.empty()) {
        const int here = frontier.front();
        frontier.pop_front();
        for (int move = 0; move < 4; ++move) {
            const int next = neighbour(here, move);
            if (next < 0 || m_distance[static_cast<size_t>(next)] >= 0 || !walkable(next)) continue;
            m_distance[static_cast<size_t>(next)] = m_distance[static_cast<size_t>(here)] + 1;
            frontier.push_back(next);
        }
    }
}

int WalkGrid::distance(df::Vector place) const {
    const int index = indexOf(place);
    return index < 0 ? -1 : m_distance[static_cast<size_t>(index)];
}

bool WalkGrid::stepToward(df::Vector place, int& dx, int& dy) const {
    const int index = indexOf(place);
    const int here = distance(place);
    // Stops at a goal (0) and at places with no distance (-1), off the grid included, so the index
    // is valid below. dx and dy are then left as they were.
    if (here <= 0) return false;
    for (int move = 0; move < 4; ++move) {
        const int next = neighbour(index, move);
        // Without the test for >= 0, a neighbour marked -1 would pass as closer. From a place at
        // distance 5, the first neighbour at 4 in kMoves order wins.
        if (next >= 0 && m_distance[static_cast<size_t>(next)] >= 0 && m_distance[static_cast<size_t>(next)] < here) {
            dx = kMoves[move][0];
            dy = kMoves[move][1];
            return true;
        }
    }
    return false;
}
