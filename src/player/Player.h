#pragma once

#include "core/Rules.h"
#include "df/Color.h"
#include "df/Object.h"

namespace df {
class Event;
class EventKeyboard;
class EventStep;
}  // namespace df

class Room;

/// The one character the user steers: a 'p' that walks through the rooms and tunnels of a level
/// and holds the run's coins and lives. Constructing it spawns it in a random room of the current
/// level and registers it with the LevelManager; the world owns it, and LevelManager::endGame marks
/// it for deletion when the run ends.
class Player : public df::Object {
public:
    /// Spawns, takes altitude 4, listens to "df-step" and "df-keyboard", registers with the
    /// LevelManager and broadcasts "Lives" (3) before "Coins" (0); a second player is fatal.
    Player();
    ~Player() override = default;

    /// Moves to the centre of a random room (never a tunnel or the "Exit Room"), which becomes
    /// discovered, and makes the room track the one heard. With no room to spawn in it logs the
    /// fact and ends the process with status 1. Items under the spawn cell are not collected.
    void spawn();

    /// The counters. Every change, also one of 0, sends the new total as a view event tagged
    /// "Coins" or "Lives"; nothing is clamped.
    void addCoins(int delta);
    void setCoins(int new_coins);
    int getCoins() const { return coins; }
    void addLives(int delta);
    void setLives(int new_lives);
    int getLives() const { return lives; }

    /// Swaps the music once when the player passes from a room into a tunnel or back; another
    /// area of the same kind changes nothing.
    void updateMusic(const Room* area);

    /// Calls Item::collect on every item whose box overlaps the player's, scanning a copy of the
    /// world in list order and reading the player's position again for every item (the exit moves
    /// the player into the next level in the middle of the scan).
    void collectItems();

    /// A released movement key moves the player one cell (at most one move per frame); a step
    /// event runs the clock. Returns 1 for an event acted on, 0 otherwise.
    int eventHandler(const df::Event* event) override;

    /// Draws 'p' at the position in the current colour; returns what drawCh returns.
    int draw() override;

    /// Magenta with time left, red while the time is used up.
    int getColor() const { return color; }
    /// True while the room track is the one the player switched to.
    bool isInRoom() const { return in_room; }
    bool hasMovedThisStep() const { return moved_this_step; }

private:
    int handleKeyboard(const df::EventKeyboard* keyboard_event);
    void handleStep(const df::EventStep* step_event);

    int color = df::MAGENTA;
    int coins = STARTING_COINS;
    int lives = STARTING_LIVES;
    bool in_room = true;
    bool moved_this_step = false;
};
