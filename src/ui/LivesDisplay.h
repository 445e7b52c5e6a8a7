#pragma once

#include "df/ViewObject.h"

namespace df {
class Event;
}

/// The red "Lives" counter at the top centre, starting at 3; it registers itself with the
/// LevelManager.
class LivesDisplay : public df::ViewObject {
public:
    LivesDisplay();

    /// The view object's own handling: a "Lives" view event sets the value.
    int eventHandler(const df::Event* event) override;
};
