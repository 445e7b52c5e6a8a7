#include "player/Item.h"

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Color.h"
#include "df/DisplayManager.h"
#include "dungeon/Room.h"

Item::Item() { setType(UNDEFINED_ITEM_TYPE); }

int Item::draw() {
    // The contents of an area appear together with its walls. The area is the one the item's
    // position lies in: an exit placed near a room's edge has a box that sticks out of the room,
    // and the player must still see it.
    const Room* area = LevelManager::getInstance().roomAt(getPosition());
    if (area == nullptr || !area->isDiscovered()) {
        return -1;
    }
    return df::DisplayManager::getInstance().drawCh(getPosition(), character, static_cast<df::Color>(color));
}
