#include "LevelDump.h"

#include <cstdio>
#include <cstdlib>

#include "core/LevelManager.h"
#include "df/Box.h"
#include "df/ObjectList.h"
#include "df/WorldManager.h"
#include "player/Coin.h"
#include "player/Food.h"

namespace {

std::string formatted(const char* format, double a, double b, double c = 0, double d = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

std::string describe(const df::Object* object) {
    const std::string type = object->getType();
    const df::Vector p = object->getPosition();
    if (type == "Room" || type == "Exit Room" || type == "Tunnel") {
        const df::Box box = object->getBox();
        return type + " centre " + formatted("%g,%g", p.getX(), p.getY()) + " size " +
               formatted("%gx%g", box.getHorizontal(), box.getVertical());
    }
    std::string line = type + " at " + formatted("%.3f,%.3f", p.getX(), p.getY());
    if (const auto* coin = dynamic_cast<const Coin*>(object)) {
        line += " value " + std::to_string(coin->getValue());
    } else if (const auto* food = dynamic_cast<const Food*>(object)) {
        line += " value " + std::to_string(food->getValue());
    }
    return line;
}

std::string dumpWorld() {
    std::string dump;
    const df::ObjectList all = df::WorldManager::getInstance().getAllObjects();
    for (const df::Object* object : all) dump += "  " + describe(object) + "\n";
    return dump;
}

/// Removes the level's objects, as the end of an exit's frame does.
void destroyLevel() {
    LevelManager::getInstance().clearLevel();
    df::WorldManager::getInstance().update();
}

} // namespace

std::string dumpLevels(unsigned int last_seed, int levels_per_seed) {
    LevelManager& levels = LevelManager::getInstance();
    std::string dump;
    for (unsigned int seed = 1; seed <= last_seed; ++seed) {
        std::srand(seed);
        levels.newGame();
        for (int n = 1; n <= levels_per_seed; ++n) {
            if (n > 1) {
                destroyLevel();
                levels.generateLevel();
            }
            dump += "seed " + std::to_string(seed) + " level " + std::to_string(levels.getLevel()) +
                    " difficulty " + std::to_string(levels.getDifficulty()) + " time " +
                    std::to_string(levels.getTime()) + "\n" + dumpWorld();
        }
        destroyLevel();
    }
    return dump;
}
