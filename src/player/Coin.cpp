/*
 * Sets up a coin's look and worth; on pickup the value goes into the player's total, and the new
 * total alone decides the bonuses.
 */
#include "player/Coin.h"

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Color.h"
#include "df/WorldManager.h"
#include "player/Player.h"
#include "player/playSound.h"

Coin::Coin(df::Vector position, int coin_value) {
    setPosition(position);
    setCharacter('c');
    setColor(df::YELLOW);
    setType(COIN_TYPE);
    value = coin_value;
}

void Coin::collect() {
    df::WorldManager::getInstance().markForDelete(this);
    LevelManager& level_manager = LevelManager::getInstance();
    Player* player = level_manager.getPlayer();
    player->addCoins(value);
    playSound(COIN_SOUND_LABEL);
    const int total = player->getCoins();
    if (total % TIME_BONUS_EVERY == 0) {
        level_manager.addTime(TIME_BONUS, false);
        // Nested because a multiple of 100 is also one of 50: reaching 100 earns both bonuses,
        // reaching 150 only time.
        if (total % LIFE_BONUS_EVERY == 0) {
            player->addLives(LIFE_BONUS);
        }
    }
}
