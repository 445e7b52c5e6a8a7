/*
 * Turns a pickup into lives through the player's addLives, which also broadcasts the new total for
 * the lives counter to show.
 */
#include "player/Food.h"

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Color.h"
#include "df/WorldManager.h"
#include "player/Player.h"
#include "player/playSound.h"

Food::Food(df::Vector position, int food_value) {
    setPosition(position);
    setCharacter('f');
    setColor(df::GREEN);
    setType(FOOD_TYPE);
    value = food_value;
}

void Food::collect() {
    df::WorldManager::getInstance().markForDelete(this);
    LevelManager::getInstance().getPlayer()->addLives(value);
    playSound(EAT_SOUND_LABEL);
}
