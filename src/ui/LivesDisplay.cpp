/*
 * Sets its own opening value, because the player broadcasts its first total before GameStart
 * creates this counter.
 */
#include "ui/LivesDisplay.h"

#include "core/LevelManager.h"
#include "core/Rules.h"

LivesDisplay::LivesDisplay() {
    setLocation(df::TOP_CENTER);
    setViewString(LIVES_TAG);
    setColor(df::RED);
    setValue(STARTING_LIVES);
    LevelManager::getInstance().setLivesDisplay(this);
}

int LivesDisplay::eventHandler(const df::Event* event) { return df::ViewObject::eventHandler(event); }
