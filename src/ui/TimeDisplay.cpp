#include "ui/TimeDisplay.h"

#include "core/LevelManager.h"

TimeDisplay::TimeDisplay() {
    setLocation(df::TOP_LEFT);
    setViewString("Time");
    setColor(df::YELLOW);
    setValue(LevelManager::getInstance().getTime());
    LevelManager::getInstance().setTimeDisplay(this);
}
