// The two ways a level ends: the exit clears it for the next one, the last life ends the run.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/LogManager.h"
#include "df/ObjectList.h"
#include "df/WorldManager.h"
#include "player/Player.h"
#include "ui/CoinsDisplay.h"
#include "ui/GameStart.h"
#include "ui/LivesDisplay.h"
#include "ui/TimeDisplay.h"

namespace {

std::string endMessage(int coins, int survived, int level) {
    return std::to_string(coins) + " coins; " + std::to_string(survived) + " time survived; " + std::to_string(level) +
           " max level reached.";
}

/// A counter that was never created is simply skipped.
void markIfPresent(df::Object* object) {
    if (object != nullptr) {
        df::WorldManager::getInstance().markForDelete(object);
    }
}

}  // namespace

void LevelManager::clearLevel() {
    df::WorldManager& world = df::WorldManager::getInstance();
    const df::ObjectList all_objects = world.getAllObjects(false);
    df::ObjectListIterator iter(&all_objects);
    for (iter.first(); !iter.isDone(); iter.next()) {
        const std::string this_type = iter.currentObject()->getType();
        // The player and the view objects (HUD, title screen) outlive the level.
        if (this_type != VIEW_OBJECT_TYPE && this_type != PLAYER_TYPE) {
            world.markForDelete(iter.currentObject());
        }
    }
    rooms.clear();
}

void LevelManager::playerDied() {
    const int coins = getPlayer()->getCoins();
    endGame(coins, time_survived);
}

void LevelManager::endGame(int coins, int survived) {
    const std::string end_message = endMessage(coins, survived, level);
    // "You died" and an em dash, written as its UTF-8 bytes.
    errno = 0;
    const bool printed = std::printf("You died \xE2\x80\x94 %s\n", end_message.c_str()) >= 0;
    const bool written = std::fflush(stdout) == 0 && printed;
    df::LogManager& log = df::LogManager::getInstance();
    log.writeLog("\n==YOU DIED :(\n ==%s\n", end_message.c_str());
    if (!written) {
        // Standard output may be a pipe whose reader has gone (`delvix | head -0`): the line is
        // lost there, but the run, its recording and the log go on.
        log.writeLog("LevelManager: the end-of-run line could not be written to standard output (%s)",
                     std::strerror(errno ? errno : EIO));
        std::clearerr(stdout);
    }

    markIfPresent(player);
    markIfPresent(lives_display);
    markIfPresent(coins_display);
    markIfPresent(time_display);
    player = nullptr;
    lives_display = nullptr;
    coins_display = nullptr;
    time_display = nullptr;

    clearLevel();
    new GameStart();
}
