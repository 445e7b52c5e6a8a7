#include "ui/LivesDisplay.h"

#include "core/LevelManager.h"

LivesDisplay::LivesDisplay() {
    setLocation(df::TOP_CENTER);
    setViewString("Lives");
    setColor(df::RED);
    setValue(3);  // the lives a new player starts with
    LevelManager::getInstance().setLivesDisplay(this);
}

int LivesDisplay::eventHandler(const df::Event* event) { return df::ViewObject::eventHandler(event); }
