#pragma once

#include "df/Vector.h"
#include "player/Item.h"

/// A yellow 'c' worth 1 to 4 coins. A coin total landing on a multiple of 50 adds 10 to the time;
/// one landing on a multiple of 100 also grants a life.
class Coin : public Item {
public:
    Coin(df::Vector position, int coin_value);

    int getValue() const { return value; }

    /// Marks the coin, adds its value to the player's coins, plays "Coin", then gives the bonuses.
    void collect() override;

private:
    int value = 0;
};
