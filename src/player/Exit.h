#pragma once

#include "df/Vector.h"
#include "player/Item.h"

/// The white 'E' staircase. Taking it clears the level, builds the next one and respawns the
/// player there, all inside the player's move; the old level goes at the end of the frame.
class Exit : public Item {
public:
    explicit Exit(df::Vector position);

    /// Logs "Exiting level!", marks the exit, plays "Staircase", clears the level, generates the
    /// next and respawns the player.
    void collect() override;
};
