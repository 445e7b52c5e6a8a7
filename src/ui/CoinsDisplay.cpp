#include "ui/CoinsDisplay.h"

#include "core/LevelManager.h"

CoinsDisplay::CoinsDisplay() {
    setLocation(df::TOP_RIGHT);
    setViewString("Coins");
    setColor(df::YELLOW);
    setValue(0);  // the coins a new player starts with
    LevelManager::getInstance().setCoinsDisplay(this);
}

int CoinsDisplay::eventHandler(const df::Event* event) { return df::ViewObject::eventHandler(event); }
