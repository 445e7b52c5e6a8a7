#include "ExitPaths.h"

#include <cmath>
#include <deque>

#include "core/LevelManager.h"
#include "df/Box.h"
#include "df/Object.h"

namespace {

constexpr int kMoves[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};

}  // namespace

int ExitPaths::indexOf(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_columns || y >= m_rows) return -1;
    return y * m_columns + x;
}

void ExitPaths::build(const df::Object* player, const df::Object* exit, int columns, int rows) {
    m_columns = columns;
    m_rows = rows;
    const size_t cells = static_cast<size_t>(columns * rows);
    m_distance.assign(cells, -1);
    std::vector<bool> walkable(cells, false);
    std::deque<int> frontier;
    const LevelManager& levels = LevelManager::getInstance();
    const df::Box exit_box = df::getWorldBox(exit);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const df::Box box = df::getWorldBox(player, df::Vector(x, y));
            if (levels.roomAt(box) == nullptr) continue;
            const int at = indexOf(x, y);
            walkable[static_cast<size_t>(at)] = true;
            // The player takes the exit on any move that ends overlapping it.
            if (df::boxesOverlap(exit_box, box)) {
                m_distance[static_cast<size_t>(at)] = 0;
                frontier.push_back(at);
            }
        }
    }
    while (!frontier.empty()) {
        const int at = frontier.front();
        frontier.pop_front();
        const int x = at % columns;
        const int y = at / columns;
        // cppcheck-suppress constVariable ; a row of a constant table is already const
        for (const auto& move : kMoves) {
            const int next = indexOf(x + move[0], y + move[1]);
            if (next < 0 || !walkable[static_cast<size_t>(next)] || m_distance[static_cast<size_t>(next)] >= 0) {
                continue;
            }
            m_distance[static_cast<size_t>(next)] = m_distance[static_cast<size_t>(at)] + 1;
            frontier.push_back(next);
        }
    }
}

int ExitPaths::distance(df::Vector cell) const {
    const int at = indexOf(static_cast<int>(std::lround(cell.getX())), static_cast<int>(std::lround(cell.getY())));
    return at < 0 ? -1 : m_distance[static_cast<size_t>(at)];
}

bool ExitPaths::stepToward(df::Vector cell, int& dx, int& dy) const {
    const int here = distance(cell);
    if (here <= 0) return false;
    for (const auto& move : kMoves) {
        const int there = distance(cell + df::Vector(move[0], move[1]));
        if (there >= 0 && there < here) {
            dx = move[0];
            dy = move[1];
            return true;
        }
    }
    return false;
}
