/*
 * Replaces the whole level from within a pickup; marking only defers deletion, so this object
 * stays usable while the calls after it run.
 */
#include "player/Exit.h"

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Color.h"
#include "df/LogManager.h"
#include "df/WorldManager.h"
#include "player/Player.h"
#include "player/playSound.h"

Exit::Exit(df::Vector position) {
    setPosition(position);
    setCharacter('E');
    setColor(df::WHITE);
    setType(EXIT_TYPE);
}

void Exit::collect() {
    df::LogManager::getInstance().writeLog("Exiting level!");
    df::WorldManager::getInstance().markForDelete(this);
    playSound(STAIRCASE_SOUND_LABEL);
    LevelManager& level_manager = LevelManager::getInstance();
    level_manager.clearLevel();
    level_manager.generateLevel();
    // Spawning picks a room from the new level, so it must follow generateLevel.
    level_manager.getPlayer()->spawn();
}
