/*
 * Configures a view object whose tag matches the player's coin events, so a broadcast total
 * replaces the value shown.
 */
#include "ui/CoinsDisplay.h"

#include "core/LevelManager.h"
#include "core/Rules.h"

CoinsDisplay::CoinsDisplay() {
    setLocation(df::TOP_RIGHT);
    setViewString(COINS_TAG);
    setColor(df::YELLOW);
    setValue(STARTING_COINS);
    LevelManager::getInstance().setCoinsDisplay(this);
}

int CoinsDisplay::eventHandler(const df::Event* event) { return df::ViewObject::eventHandler(event); }
