#include "Route.h"

#include <cmath>
#include <map>
#include <queue>
#include <utility>

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Box.h"
#include "df/ObjectList.h"
#include "df/WorldManager.h"
#include "player/Player.h"

namespace {

using Cell = std::pair<int, int>;

constexpr Cell STEPS[] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};

bool overlapsAny(const df::ObjectList& items, const df::Box& player_box) {
    const df::WorldManager& world = df::WorldManager::getInstance();
    for (const df::Object* item : items) {
        if (!world.isMarkedForDelete(item) && df::boxesOverlap(df::getWorldBox(item), player_box)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<df::Vector> findRoute(const Player& player, const std::string& item_type) {
    const df::WorldManager& world = df::WorldManager::getInstance();
    const df::ObjectList wanted = world.objectsOfType(item_type);
    const df::ObjectList exits = world.objectsOfType(EXIT_TYPE);
    const bool avoid_exit = item_type != EXIT_TYPE;
    const df::Box boundary = world.getBoundary();
    const df::Vector start = player.getPosition();

    // Cells are offsets from the start, so a fractional start stays exact.
    auto placeOf = [&start](const Cell& cell) {
        return start + df::Vector(static_cast<float>(cell.first), static_cast<float>(cell.second));
    };
    std::map<Cell, Cell> came_from;
    std::queue<Cell> frontier;
    came_from[{0, 0}] = {0, 0};
    frontier.push({0, 0});
    while (!frontier.empty()) {
        const Cell cell = frontier.front();
        frontier.pop();
        for (const Cell& step : STEPS) {
            const Cell next{cell.first + step.first, cell.second + step.second};
            if (came_from.count(next)) continue;
            const df::Vector place = placeOf(next);
            if (!df::boxContainsPoint(boundary, place)) continue;
            const df::Box box = df::getWorldBox(&player, place);
            if (LevelManager::getInstance().roomAt(box) == nullptr) continue;
            if (avoid_exit && overlapsAny(exits, box)) continue;
            came_from[next] = cell;
            if (overlapsAny(wanted, box)) {
                std::vector<df::Vector> route;
                for (Cell at = next; at != Cell{0, 0}; at = came_from[at]) route.push_back(placeOf(at));
                return {route.rbegin(), route.rend()};
            }
            frontier.push(next);
        }
    }
    return {};
}
