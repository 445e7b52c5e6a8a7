#pragma once

#include "df/Color.h"
#include "df/Object.h"

/// Something lying in a room that the player picks up by stepping onto it. Items do nothing by
/// themselves: the player finds the ones it overlaps after each move and calls collect. An item is
/// drawn only while the area its position lies in is discovered.
class Item : public df::Object {
public:
    /// Typed "Item - Undefined" until the kind's constructor retypes it.
    Item();
    ~Item() override = default;

    void setCharacter(char new_character) { character = new_character; }
    char getCharacter() const { return character; }
    void setColor(int new_color) { color = new_color; }
    int getColor() const { return color; }

    /// Draws the character in the item's colour when its position lies in a discovered area
    /// (LevelManager::roomAt, edges included; its box may stick out); otherwise draws nothing and
    /// returns -1.
    int draw() override;

    /// Applies the item's effect and marks it for deletion; it stays in the world, and in world
    /// scans, until the end of the frame.
    virtual void collect() = 0;

private:
    char character = ' ';
    int color = df::WHITE;
};
