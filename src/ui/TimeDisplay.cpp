/*
 * Copies the LevelManager's current time as its opening value, so newGame must have set it first.
 */
#include "ui/TimeDisplay.h"

#include "core/LevelManager.h"
#include "core/Rules.h"

TimeDisplay::TimeDisplay() {
    setLocation(df::TOP_LEFT);
    setViewString(TIME_TAG);
    setColor(df::YELLOW);
    setValue(LevelManager::getInstance().getTime());
    LevelManager::getInstance().setTimeDisplay(this);
}
