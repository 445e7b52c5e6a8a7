#pragma once

#include "df/ViewObject.h"

/// The yellow "Time" counter at the top left. It starts from the LevelManager's time counter and
/// takes every "Time" view event; it registers itself with the LevelManager.
class TimeDisplay : public df::ViewObject {
public:
    TimeDisplay();
};
