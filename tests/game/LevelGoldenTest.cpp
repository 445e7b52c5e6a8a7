// A fixed-seed record of whole levels: any change in the order of the draws, the plans or the
// seeding shows up here as a changed line.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameTestSupport.h"
#include "core/LevelManager.h"
#include "df/Box.h"
#include "df/WorldManager.h"
#include "player/Coin.h"
#include "player/Food.h"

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
        if (type == "Room" || type == "Exit Room" || type == "Tunnel") {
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

const char* const kGolden = R"(seed 1 level 1 difficulty 1
Exit Room 60,5 5x4
Tunnel 60,12 3x14
Room 60,20 6x4
Coin 58.000,20.000 4
Room 40,12 6x6
Tunnel 50,12 20x3
Tunnel 30,12 20x3
Room 20,5 6x4
Tunnel 20,12 3x14
Room 20,20 6x4
Food 20.000,20.000 1
Coin 20.000,20.000 4
Coin 19.000,20.000 3
Exit 61.333,4.667
Coin 18.000,5.000 2
Coin 20.000,4.000 1
level 2 difficulty 1 time 29
Room 40,15 5x6
Tunnel 40,10 3x8
Tunnel 26,7 44x2
Room 4,6 5x6
Tunnel 4,12 3x14
Exit Room 4,19 5x6
Room 50,7 11x3
Tunnel 50,12 3x14
Room 50,19 5x6
Tunnel 9,19 5x2
Room 14,19 5x6
Coin 50.000,17.000 2
Coin 49.000,19.000 3
Coin 49.000,7.000 2
Coin 49.000,6.000 3
Coin 48.000,6.000 2
Exit 3.333,19.000
seed 2 level 1 difficulty 0
Room 10,10 15x10
Tunnel 30,10 25x3
Tunnel 10,16 3x5
Exit Room 10,20 5x6
Room 50,10 15x5
Room 50,20 10x6
Tunnel 50,15 3x8
Coin 9.000,10.000 2
Coin 49.000,10.000 2
Coin 46.000,10.000 3
Food 52.000,10.000 1
Exit 11.333,20.000
level 2 difficulty 2 time 30
Room 40,15 5x6
Tunnel 40,10 3x8
Tunnel 26,7 44x2
Room 4,6 5x6
Tunnel 4,12 3x14
Room 4,19 5x6
Room 50,7 11x3
Tunnel 50,12 3x14
Room 50,19 5x6
Tunnel 9,19 5x2
Exit Room 14,19 5x6
Coin 50.000,17.000 2
Coin 50.000,19.000 4
Coin 50.000,19.000 3
Food 50.000,6.000 1
Exit 15.333,17.000
Coin 3.000,17.000 4
Coin 3.000,19.000 3
Coin 3.000,19.000 3
Coin 4.000,19.000 3
Coin 3.000,18.000 4
Coin 3.000,17.000 4
seed 3 level 1 difficulty 0
Room 10,10 15x10
Tunnel 30,10 25x3
Tunnel 10,16 3x5
Room 10,20 5x6
Room 50,10 15x5
Exit Room 50,20 10x6
Tunnel 50,15 3x8
Coin 45.000,10.000 2
Exit 46.667,22.000
Coin 9.000,20.000 3
Coin 9.000,19.000 1
Food 10.000,18.000 1
level 2 difficulty 2 time 29
Room 50,5 5x5
Coin 49.000,5.000 2
Food 50.000,4.000 1
Room 20,10 5x4
Tunnel 30,10 22x3
Coin 20.000,10.000 3
Room 40,10 5x5
Tunnel 40,16 3x10
Room 37,20 16x5
Coin 32.000,19.000 3
Coin 32.000,20.000 3
Coin 37.000,19.000 2
Tunnel 25,20 14x2
Tunnel 50,20 14x2
Exit Room 18,20 5x5
Room 56,20 5x5
Exit 19.333,21.333
Coin 56.000,20.000 3
Coin 56.000,19.000 3
seed 4 level 1 difficulty 1
Room 50,5 5x5
Food 50.000,5.000 1
Room 20,10 5x4
Tunnel 30,10 22x3
Coin 19.000,9.000 2
Coin 20.000,9.000 2
Coin 20.000,9.000 1
Coin 20.000,10.000 2
Room 40,10 5x5
Tunnel 40,16 3x10
Room 37,20 16x5
Tunnel 25,20 14x2
Tunnel 50,20 14x2
Room 18,20 5x5
Exit Room 56,20 5x5
Exit 55.333,20.333
level 2 difficulty 2 time 28
Room 40,15 5x6
Tunnel 40,10 3x8
Tunnel 26,7 44x2
Room 4,6 5x6
Tunnel 4,12 3x14
Exit Room 4,19 5x6
Room 50,7 11x3
Tunnel 50,12 3x14
Room 50,19 5x6
Tunnel 9,19 5x2
Room 14,19 5x6
Coin 50.000,19.000 2
Food 49.000,19.000 1
Coin 49.000,18.000 1
Coin 50.000,17.000 3
Food 47.000,6.000 1
Exit 2.333,18.000
seed 5 level 1 difficulty 1
Room 50,5 5x5
Food 50.000,4.000 1
Coin 50.000,5.000 3
Room 20,10 5x4
Tunnel 30,10 22x3
Food 19.000,10.000 1
Room 40,10 5x5
Tunnel 40,16 3x10
Room 37,20 16x5
Tunnel 25,20 14x2
Tunnel 50,20 14x2
Room 18,20 5x5
Exit Room 56,20 5x5
Exit 56.333,18.333
level 2 difficulty 3 time 29
Room 40,15 5x6
Tunnel 40,10 3x8
Tunnel 26,7 44x2
Room 4,6 5x6
Tunnel 4,12 3x14
Exit Room 4,19 5x6
Room 50,7 11x3
Tunnel 50,12 3x14
Room 50,19 5x6
Tunnel 9,19 5x2
Room 14,19 5x6
Coin 49.000,18.000 4
Coin 49.000,17.000 2
Food 49.000,18.000 1
Coin 48.000,6.000 4
Exit 5.333,17.000
seed 6 level 1 difficulty 0
Room 10,10 15x10
Tunnel 30,10 25x3
Tunnel 10,16 3x5
Exit Room 10,20 5x6
Room 50,10 15x5
Room 50,20 10x6
Tunnel 50,15 3x8
Coin 5.000,9.000 2
Food 11.000,9.000 1
Coin 8.000,8.000 1
Food 48.000,10.000 1
Coin 51.000,9.000 2
Food 46.000,10.000 1
Coin 45.000,9.000 2
Exit 8.333,19.000
Food 50.000,18.000 1
Coin 49.000,18.000 4
Coin 50.000,19.000 1
level 2 difficulty 1 time 30
Room 40,15 5x6
Tunnel 40,10 3x8
Tunnel 26,7 44x2
Room 4,6 5x6
Tunnel 4,12 3x14
Exit Room 4,19 5x6
Room 50,7 11x3
Tunnel 50,12 3x14
Room 50,19 5x6
Tunnel 9,19 5x2
Room 14,19 5x6
Coin 50.000,19.000 2
Coin 50.000,19.000 1
Coin 50.000,17.000 2
Coin 49.000,18.000 2
Coin 50.000,7.000 3
Coin 48.000,7.000 3
Food 50.000,6.000 1
Coin 48.000,7.000 1
Coin 48.000,6.000 3
Exit 2.333,20.000
seed 7 level 1 difficulty 0
Room 40,15 5x6
Tunnel 40,10 3x8
Tunnel 26,7 44x2
Room 4,6 5x6
Tunnel 4,12 3x14
Room 4,19 5x6
Room 50,7 11x3
Tunnel 50,12 3x14
Room 50,19 5x6
Tunnel 9,19 5x2
Exit Room 14,19 5x6
Coin 50.000,19.000 2
Coin 47.000,7.000 2
Exit 14.333,20.000
Coin 4.000,17.000 3
Coin 4.000,17.000 2
level 2 difficulty 2 time 30
Room 50,5 5x5
Food 49.000,5.000 1
Coin 50.000,5.000 2
Room 20,10 5x4
Tunnel 30,10 22x3
Coin 19.000,9.000 2
Room 40,10 5x5
Tunnel 40,16 3x10
Room 37,20 16x5
Coin 35.000,19.000 2
Tunnel 25,20 14x2
Tunnel 50,20 14x2
Exit Room 18,20 5x5
Room 56,20 5x5
Exit 19.333,19.333
Food 55.000,19.000 1
Coin 56.000,20.000 2
seed 8 level 1 difficulty 1
Room 50,5 5x5
Coin 50.000,4.000 2
Coin 50.000,5.000 3
Food 50.000,4.000 1
Coin 49.000,5.000 3
Room 20,10 5x4
Tunnel 30,10 22x3
Coin 19.000,10.000 3
Coin 20.000,10.000 3
Coin 19.000,10.000 3
Room 40,10 5x5
Tunnel 40,16 3x10
Room 37,20 16x5
Coin 37.000,19.000 3
Coin 38.000,20.000 3
Tunnel 25,20 14x2
Tunnel 50,20 14x2
Room 18,20 5x5
Exit Room 56,20 5x5
Exit 56.333,19.333
level 2 difficulty 2 time 29
Room 10,10 15x10
Tunnel 30,10 25x3
Tunnel 10,16 3x5
Exit Room 10,20 5x6
Room 50,10 15x5
Room 50,20 10x6
Tunnel 50,15 3x8
Coin 9.000,9.000 3
Coin 10.000,10.000 3
Coin 52.000,10.000 4
Coin 49.000,10.000 2
Coin 47.000,10.000 3
Exit 10.333,18.000
Coin 49.000,20.000 2
)";

TEST_F(GameTest, FixedSeedsBuildTheRecordedLevels) {
    const std::string dump = generateAll();
    if (std::getenv("DELVIX_PRINT_LEVELS") != nullptr) {
        std::fputs(dump.c_str(), stdout);
    }
    EXPECT_EQ(dump, kGolden);
}

}  // namespace
