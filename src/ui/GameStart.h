#pragma once

#include "df/ViewObject.h"

namespace df {
class Event;
}

/// The title screen: the "gamestart" picture in the centre of the view. P starts a run (once per
/// title screen, whatever the key action), Q ends the program. The world owns it; nobody keeps a
/// pointer to it.
class GameStart : public df::ViewObject {
public:
    /// Takes the "gamestart" sprite, stands at the centre of the view and listens to the keyboard.
    GameStart();

    /// Returns 1 for every keyboard event and 0 for anything else.
    int eventHandler(const df::Event* event) override;

    /// The plain object drawing: the sprite's current frame, no label, value or border.
    int draw() override;

    /// Removes the title screen, builds the first level, then creates the player and the three
    /// HUD counters, in that order.
    void startGame();

    /// Whether this title screen has already started its run.
    bool hasStartedRun() const { return started_run; }

private:
    bool started_run = false;
};
