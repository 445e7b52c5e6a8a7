#pragma once

#include <vector>

#include "df/Box.h"
#include "df/Vector.h"

namespace df {
class Music;
}

class Room;
class Player;
class LivesDisplay;
class CoinsDisplay;
class TimeDisplay;

/// The state of a run: the level's rooms and tunnels, the registered player, the three HUD
/// counters, the two music streams and the run's counters. One instance, reached through
/// getInstance; it owns no game object (the engine's world does) and only holds plain pointers.
class LevelManager {
public:
    /// The one instance, created on first use with every field at its initial value.
    static LevelManager& getInstance();

    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    /// Puts up the first title screen, then (fatal unless the resource manager is started) loads
    /// the musics and sounds and starts both musics looping: room at volume 100, tunnel at 0.
    /// A music that cannot be loaded leaves the game silent on that stream, with one log line.
    void startUp();

    /// Starts a run: difficulty, level and time survived to 0, builds level 1, then time 15.
    void newGame();

    /// Builds one level: raises difficulty and level, grants the time bonus, creates one of the
    /// four layouts, seeds its rooms and the exit and appends its areas to `rooms`. Expects
    /// `rooms` to be empty.
    void generateLevel();

    /// Marks every object that is neither a view object nor the player for deletion and empties
    /// `rooms`. The marked objects stay in the world until this frame's world update.
    void clearLevel();

    /// Ends the run with the registered player's coins and the time survived (fatal if no
    /// player is registered).
    void playerDied();

    /// Prints and logs the end message, marks the player and the three counters for deletion,
    /// clears the level and puts up a new title screen.
    void endGame(int coins, int survived);

    /// The registered player; fatal (log line, exit status 1) when none is registered.
    Player* getPlayer();
    /// Registers the run's player; fatal when one is already registered.
    void addPlayer(Player* new_player);

    /// Each stores the counter for endGame to remove; nothing else.
    void setLivesDisplay(LivesDisplay* display);
    void setCoinsDisplay(CoinsDisplay* display);
    void setTimeDisplay(TimeDisplay* display);

    /// Adds `delta` to the time, counts one tick of time survived when `tick` is set, and sends
    /// the new time to the "Time" counter (also when `delta` is 0).
    void addTime(int delta, bool tick);
    /// Sets the time and sends it to the "Time" counter; time survived is left alone.
    void setTime(int new_time);
    int getTime() const;

    /// A random area typed exactly "Room" (never a tunnel or the exit room): one draw picks the
    /// start index, then the list is walked cyclically once. None when there is no such area.
    Room* getRandomRoom() const;
    /// The first area in list order that holds `box` and is not a tunnel; failing that the last
    /// tunnel that holds it; failing that none.
    Room* roomAt(const df::Box& box) const;
    /// The same lookup for one point (a box of no extent): the area a position lies in.
    Room* roomAt(df::Vector position) const;
    /// The first area in list order that holds `box` and is not yet discovered; failing that the
    /// last area that holds it; failing that none.
    Room* areaAt(const df::Box& box) const;

    /// true makes the room music the one heard; false swaps the two streams. Both keep playing;
    /// only their volumes change. A stream that failed to load is skipped.
    void switchMusic(bool to_room);

    // Read access for the rest of the game and for tests.
    const std::vector<Room*>& getRooms() const { return rooms; }
    bool hasPlayer() const { return player != nullptr; }
    LivesDisplay* getLivesDisplay() const { return lives_display; }
    CoinsDisplay* getCoinsDisplay() const { return coins_display; }
    TimeDisplay* getTimeDisplay() const { return time_display; }
    df::Music* getTunnelMusic() const { return tunnel_music; }
    df::Music* getRoomMusic() const { return room_music; }
    bool isRoomMusicOn() const { return room_music_on; }
    int getDifficulty() const { return difficulty; }
    int getLevel() const { return level; }
    int getTimeSurvived() const { return time_survived; }

    /// Appends an area to the level's list (level generation does this for every area it builds).
    void addRoom(Room* room) { rooms.push_back(room); }
    /// Sets the difficulty the next generated level builds on.
    void setDifficulty(int new_difficulty) { difficulty = new_difficulty; }

    /// Returns every field to its initial value, touching no object. For a fresh engine after
    /// the old world is gone (each test starts from here).
    void reset();

private:
    LevelManager() = default;
    /// Sends the current time to the "Time" counter as a new total.
    void sendTime() const;

    std::vector<Room*> rooms;  // the level's areas in the order they were appended; not owned
    Player* player = nullptr;
    LivesDisplay* lives_display = nullptr;
    CoinsDisplay* coins_display = nullptr;
    TimeDisplay* time_display = nullptr;
    df::Music* tunnel_music = nullptr;
    df::Music* room_music = nullptr;
    bool room_music_on = false;
    int difficulty = 0;
    int level = 0;
    int time = 0;
    int time_survived = 0;
};
