#include "player/Item.h"

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Box.h"
#include "df/Color.h"
#include "df/DisplayManager.h"
#include "dungeon/Room.h"

Item::Item() { setType(UNDEFINED_ITEM_TYPE); }

int Item::draw() {
    // The contents of an area appear together with its walls.
    const Room* area = LevelManager::getInstance().roomAt(df::getWorldBox(this));
    if (area == nullptr || !area->isDiscovered()) {
        return -1;
    }
    return df::DisplayManager::getInstance().drawCh(getPosition(), character, static_cast<df::Color>(color));
}
