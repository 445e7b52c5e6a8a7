#include "player/Coin.h"

#include "core/LevelManager.h"
#include "df/Color.h"
#include "df/WorldManager.h"
#include "player/Player.h"
#include "player/playSound.h"

namespace {
// Landing exactly on one of these totals pays a bonus; passing over it pays nothing.
constexpr int TIME_BONUS_EVERY = 50;
constexpr int TIME_BONUS = 10;
constexpr int LIFE_BONUS_EVERY = 100;
}  // namespace

Coin::Coin(df::Vector position, int coin_value) {
    setPosition(position);
    setCharacter('c');
    setColor(df::YELLOW);
    setType("Coin");
    value = coin_value;
}

void Coin::collect() {
    df::WorldManager::getInstance().markForDelete(this);
    LevelManager& level_manager = LevelManager::getInstance();
    Player* player = level_manager.getPlayer();
    player->addCoins(value);
    playSound("Coin");
    const int total = player->getCoins();
    if (total % TIME_BONUS_EVERY == 0) {
        level_manager.addTime(TIME_BONUS, false);
        if (total % LIFE_BONUS_EVERY == 0) {
            player->addLives(1);
        }
    }
}
