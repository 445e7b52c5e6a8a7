/*
 * Plans the bot's walk by giving a WalkGrid two questions about a place: may the player's box
 * stand there, and does it touch a wanted item there. Both are answered with the box the player
 * would have at that place, not with its position alone.
 */
#include "Route.h"

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Box.h"
#include "df/ObjectList.h"
#include "df/WorldManager.h"
#include "player/Player.h"
#include "support/WalkGrid.h"

namespace {

// Objects marked for delete are skipped, so an item already taken is no target. An empty list
// gives false, and a search for an absent type finds no route.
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
    // When the exit itself is wanted this must be off, or the places that reach the goal would be
    // barred.
    const bool avoid_exit = item_type != EXIT_TYPE;
    // Places are counted from where the player stands, so a fractional start stays exact.
    const WalkGrid grid(player.getPosition(), world.getBoundary(), [&](df::Vector place) {
        const df::Box box = df::getWorldBox(&player, place);
        return LevelManager::getInstance().roomAt(box) != nullptr && !(avoid_exit && overlapsAny(exits, box));
    });
    return grid.routeFrom(player.getPosition(),
                          [&](df::Vector place) { return overlapsAny(wanted, df::getWorldBox(&player, place)); });
}
