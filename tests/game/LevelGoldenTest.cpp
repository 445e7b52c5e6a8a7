// A fixed-seed record of whole levels: any change in the order of the draws, the plans or the
// seeding shows up here as a changed line.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Box.h"
#include "df/WorldManager.h"
#include "player/Coin.h"
#include "player/Food.h"
#include "support/GameTest.h"
#include "support/TextFile.h"

namespace {

std::string format(const char* fmt, double a, double b, double c = 0, double d = 0) {
    char text[128];
    std::snprintf(text, sizeof text, fmt, a, b, c, d);
    return text;
}

/// Every object of the level in world order: areas with their centre and extents, items with
/// their place and value.
std::string dumpWorld() {
    std::string dump;
    for (df::Object* object : worldObjects()) {
        const std::string type = object->getType();
        const df::Vector p = object->getPosition();
        dump += type + " ";
        if (type == ROOM_TYPE || type == EXIT_ROOM_TYPE || type == TUNNEL_TYPE) {
            dump += format("%g,%g %gx%g", p.getX(), p.getY(), object->getBox().getHorizontal(),
                           object->getBox().getVertical());
        } else {
            dump += format("%.3f,%.3f", p.getX(), p.getY());
            if (auto* coin = dynamic_cast<Coin*>(object)) dump += " " + std::to_string(coin->getValue());
            if (auto* food = dynamic_cast<Food*>(object)) dump += " " + std::to_string(food->getValue());
        }
        dump += "\n";
    }
    return dump;
}

std::string generateAll() {
    LevelManager& levels = LevelManager::getInstance();
    std::string dump;
    for (unsigned int seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        std::srand(seed);
        levels.newGame();
        dump += "seed " + std::to_string(seed) + " level 1 difficulty " + std::to_string(levels.getDifficulty()) +
                "\n" + dumpWorld();
        // A second level on top of the first, as the exit builds it.
        levels.clearLevel();
        df::WorldManager::getInstance().update();
        levels.generateLevel();
        dump += "level " + std::to_string(levels.getLevel()) + " difficulty " + std::to_string(levels.getDifficulty()) +
                " time " + std::to_string(levels.getTime()) + "\n" + dumpWorld();
        levels.clearLevel();
        df::WorldManager::getInstance().update();
    }
    return dump;
}

TEST_F(GameTest, FixedSeedsBuildTheRecordedLevels) {
    const std::string dump = generateAll();
    if (std::getenv("DELVIX_PRINT_LEVELS") != nullptr) {
        std::fputs(dump.c_str(), stdout);
    }
    // The record, kept beside the game's other record of levels.
    const std::string recorded = readFileText(DELVIX_GOLDEN_DIR "/fixed-seed-levels.txt");
    ASSERT_FALSE(recorded.empty()) << "no record in " DELVIX_GOLDEN_DIR "/fixed-seed-levels.txt";
    EXPECT_EQ(dump, recorded);
}

}  // namespace
