/*
 * Plays a seeded run in a headless engine and writes each level's world down as text. After the
 * title screen, dumpRun takes turns between recording a level and collecting its exit, which
 * builds the next. The level manager is one shared instance that outlives the engine, so it is
 * reset after each completed run, before another one starts.
 */
#include "LevelDump.h"

#include <cstdio>

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "core/Startup.h"
#include "df/Box.h"
#include "df/Harness.h"
#include "df/ObjectList.h"
#include "df/WorldManager.h"
#include "player/Coin.h"
#include "player/Exit.h"
#include "player/Food.h"

namespace {

// `format` must take exactly two doubles; a text longer than 63 characters is cut off.
std::string formatted(const char* format, double a, double b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

bool isArea(const std::string& type) { return type == ROOM_TYPE || type == EXIT_ROOM_TYPE || type == TUNNEL_TYPE; }

/// One line for an area, an item or the player; nothing for the HUD and the title screen.
std::string describe(const df::Object* object) {
    const std::string type = object->getType();
    const df::Vector p = object->getPosition();
    if (isArea(type)) {
        const df::Box box = object->getBox();
        // %g drops needless zeros, so 12.0 is written as 12 and 7.5 stays 7.5.
        return type + " centre " + formatted("%g,%g", p.getX(), p.getY()) + " size " +
               formatted("%gx%g", box.getHorizontal(), box.getVertical());
    }
    // An empty text tells dumpLevel to leave the object out.
    if (type == VIEW_OBJECT_TYPE) return "";
    std::string line = type + " at " + formatted("%.3f,%.3f", p.getX(), p.getY());
    if (const auto* coin = dynamic_cast<const Coin*>(object)) {
        line += " value " + std::to_string(coin->getValue());
    } else if (const auto* food = dynamic_cast<const Food*>(object)) {
        line += " value " + std::to_string(food->getValue());
    }
    return line;
}

std::string dumpLevel(unsigned int seed) {
    const LevelManager& levels = LevelManager::getInstance();
    std::string dump = "seed " + std::to_string(seed) + " level " + std::to_string(levels.getLevel()) + " difficulty " +
                       std::to_string(levels.getDifficulty()) + " time " + std::to_string(levels.getTime()) + "\n";
    for (const df::Object* object : df::WorldManager::getInstance().getAllObjects()) {
        const std::string line = describe(object);
        if (!line.empty()) dump += "  " + line + "\n";
    }
    return dump;
}

Exit* levelExit() {
    const df::ObjectList exits = df::WorldManager::getInstance().objectsOfType(EXIT_TYPE);
    // Takes the first exit in the list. The unchecked cast relies on every object of this type
    // being an Exit.
    return exits.isEmpty() ? nullptr : static_cast<Exit*>(*exits.begin());
}

}  // namespace

std::string dumpRun(unsigned int seed, int levels) {
    std::string dump;
    {
        // Lives in its own block so that the engine is gone before the level manager is reset
        // below.
        df::Harness harness("random_seed = " + std::to_string(seed) + "\nlog_file = golden.log");
        if (!startDelvix([&harness] { return harness.start(); })) {
            return "seed " + std::to_string(seed) + ": the engine did not start\n";
        }
        harness.tapKeyNext(df::Keyboard::P);
        harness.runFrames(1);
        for (int n = 1; n <= levels; ++n) {
            // The first level is already there, so three levels need only two exits.
            if (n > 1) {
                Exit* exit = levelExit();
                if (exit == nullptr) {
                    // The levels recorded so far are kept, and this line shows where the run
                    // ended: at n = 2 it names level 1.
                    dump += "seed " + std::to_string(seed) + ": no exit on level " + std::to_string(n - 1) + "\n";
                    break;
                }
                exit->collect();
                // The old level goes in this frame's world update.
                harness.runFrames(1);
            }
            dump += dumpLevel(seed);
        }
    }
    // The engine's shut-down destroyed the objects the level manager points at.
    LevelManager::getInstance().reset();
    return dump;
}
