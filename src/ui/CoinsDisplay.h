#pragma once

#include "df/ViewObject.h"

namespace df {
class Event;
}

/// The yellow "Coins" counter at the top right, starting at 0; it registers itself with the
/// LevelManager.
class CoinsDisplay : public df::ViewObject {
public:
    CoinsDisplay();

    /// The view object's own handling: a "Coins" view event sets the value.
    int eventHandler(const df::Event* event) override;
};
