#pragma once

#include "df/Vector.h"
#include "player/Item.h"

/// A green 'f' that adds its value to the player's lives; there is no upper limit.
class Food : public Item {
public:
    Food(df::Vector position, int food_value);

    int getValue() const { return value; }

    /// Marks the food, adds its value to the player's lives and plays "Eat".
    void collect() override;

private:
    int value = 0;
};
