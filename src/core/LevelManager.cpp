/*
 * Holds the state of a run: its areas, player, counters, clock and music. startUp loads the audio
 * and starts both musics, and newGame then zeroes the counters, builds a level and sets the clock.
 * Changes of time are sent to the world as view events, so displays need not be called directly.
 * The area lookups share one search that differs only in which kind of area it prefers.
 */
#include "core/LevelManager.h"

#include <SFML/Audio/Music.hpp>

#include <cstdlib>
#include <string>

#include "core/Rules.h"
#include "df/EventView.h"
#include "df/LogManager.h"
#include "df/Music.h"
#include "df/ResourceManager.h"
#include "df/StopSignals.h"
#include "df/WorldManager.h"
#include "dungeon/Room.h"
#include "ui/GameStart.h"

namespace {

/// A music that failed to load has no stream; the game then plays on without it.
void setStreamVolume(df::Music* music, float volume) {
    // Both checks are needed: the music may be null, as findMusic returns for one that failed, or
    // may exist without a stream.
    if (music != nullptr && music->getMusic() != nullptr) {
        music->getMusic()->setVolume(volume);
    }
}

/// Looks a music up by label; a missing one is reported once and the game goes on silent on it.
df::Music* findMusic(const char* label) {
    df::Music* music = df::ResourceManager::getInstance().getMusic(label);
    if (music == nullptr || music->getMusic() == nullptr) {
        df::LogManager::getInstance().writeLog("LevelManager: music '%s' could not be loaded; playing on without it",
                                               label);
        return nullptr;
    }
    return music;
}

/// Walks the areas in list order: the first that holds `box` (both corners, edges included) and
/// is `wanted` is returned at once; failing that the last that holds it; failing that none.
template <typename Wanted>
Room* lookUp(const std::vector<Room*>& areas, const df::Box& box, Wanted wanted) {
    // If a tunnel, a room and a second tunnel all hold the box, roomAt returns the room; without
    // that room it returns the second tunnel. Areas that overlap therefore make the list order
    // matter.
    Room* found = nullptr;
    for (Room* area : areas) {
        if (df::boxContainsBox(df::getWorldBox(area), box)) {
            found = area;
            if (wanted(area)) {
                return area;
            }
        }
    }
    return found;
}

}  // namespace

LevelManager& LevelManager::getInstance() {
    static LevelManager instance;
    return instance;
}

void LevelManager::startUp() {
    new GameStart();

    df::ResourceManager& resources = df::ResourceManager::getInstance();
    // Has to come before the loop below, which loads through this manager. Failing it ends the
    // whole process, not just the audio.
    if (!resources.isStarted()) {
        df::LogManager::getInstance().writeLog("LevelManager must be started after RM startup! Quitting!");
        std::exit(1);
    }

    for (const AudioAsset& asset : AUDIO_ASSETS) {
        // A game stopped while it starts ends after its first frame: the rest need not be read.
        if (df::StopSignals::caught() != 0) break;
        // Joined without a separator, so ASSETS_DIR must end with a slash.
        const std::string path = std::string(ASSETS_DIR) + asset.file;
        if (asset.is_music) {
            resources.loadMusic(path, asset.label);
        } else {
            resources.loadSound(path, asset.label);
        }
    }

    room_music = findMusic(ROOM_MUSIC_LABEL);
    tunnel_music = findMusic(TUNNEL_MUSIC_LABEL);
    // Volumes are set before either music plays, so the tunnel music does not sound at the start.
    // Both then run all the time, and a switch only changes volumes, without restarting a track.
    setStreamVolume(room_music, HEARD_VOLUME);
    setStreamVolume(tunnel_music, SILENT_VOLUME);
    if (room_music != nullptr) {
        room_music->play(true);
    }
    if (tunnel_music != nullptr) {
        tunnel_music->play(true);
    }
    room_music_on = true;
}

// time_survived is zeroed along with the level and difficulty, so nothing carries over from the
// run before. setTime also announces the starting time to the world.
void LevelManager::newGame() {
    difficulty = 0;
    level = 0;
    time_survived = 0;
    generateLevel();
    setTime(FIRST_LEVEL_TIME);
}

// Does not return null: calling it without a player ends the process, so it must not be used
// between endGame and the next addPlayer.
Player* LevelManager::getPlayer() {
    if (player == nullptr) {
        df::LogManager::getInstance().writeLog("Oh no! Tried to access player but none found. Not allowed; quitting.");
        std::exit(1);
    }
    return player;
}

// The pointer must be empty first; endGame and reset both clear it.
void LevelManager::addPlayer(Player* new_player) {
    if (player != nullptr) {
        df::LogManager::getInstance().writeLog("Oh no! Tried to add second player. Not allowed; quitting.");
        std::exit(1);
    }
    player = new_player;
}

// These pointers are kept so that endGame can mark the counters for deletion; one that was not set
// stays null and is skipped there.
void LevelManager::setLivesDisplay(LivesDisplay* display) { lives_display = display; }
void LevelManager::setCoinsDisplay(CoinsDisplay* display) { coins_display = display; }
void LevelManager::setTimeDisplay(TimeDisplay* display) { time_display = display; }

// The clock and the survival count move separately. From 30, addTime(-1, true) gives 29 and adds
// one to time_survived, while addTime(10, false) only raises the clock. Nothing here stops the
// clock at zero.
void LevelManager::addTime(int delta, bool tick) {
    time += delta;
    if (tick) {
        ++time_survived;
    }
    sendTime();
}

void LevelManager::setTime(int new_time) {
    time = new_time;
    sendTime();
}

int LevelManager::getTime() const { return time; }

void LevelManager::sendTime() const {
    df::EventView time_event;
    // The value is the whole time left, not a change to add to what is displayed.
    time_event.setDelta(false);
    time_event.setTag(TIME_TAG);
    time_event.setValue(time);
    df::WorldManager::getInstance().onEvent(&time_event);
}

Room* LevelManager::getRandomRoom() const {
    const int n = static_cast<int>(rooms.size());
    if (n == 0) {
        return nullptr;
    }
    // One random draw picks the start and the walk wraps round: with 4 areas and start 3 it looks
    // at 3, 0, 1, 2. Each area is tried once, so a list holding only tunnels ends with null
    // instead of looping for ever.
    const int start = std::rand() % n;
    for (int looked = 0; looked < n; ++looked) {
        Room* candidate = rooms[static_cast<size_t>((start + looked) % n)];
        if (candidate->getType() == ROOM_TYPE) {
            return candidate;
        }
    }
    return nullptr;
}

Room* LevelManager::roomAt(const df::Box& box) const {
    return lookUp(rooms, box, [](const Room* area) { return area->getType() != TUNNEL_TYPE; });
}

// A box of no size makes both corners the same point, so the box search serves for a position too.
Room* LevelManager::roomAt(df::Vector position) const { return roomAt(df::Box(position, 0, 0)); }

Room* LevelManager::areaAt(const df::Box& box) const {
    // Prefers an area not yet discovered where several hold the box; if all are discovered, the
    // last of them is returned.
    return lookUp(rooms, box, [](const Room* area) { return !area->isDiscovered(); });
}

void LevelManager::switchMusic(bool to_room) {
    if (!to_room && room_music_on) {
        room_music_on = false;
        setStreamVolume(room_music, SILENT_VOLUME);
        setStreamVolume(tunnel_music, HEARD_VOLUME);
        return;
    }
    room_music_on = true;
    setStreamVolume(tunnel_music, SILENT_VOLUME);
    setStreamVolume(room_music, HEARD_VOLUME);
}

// Only forgets the pointers and deletes no object, so whatever they point to must be released
// elsewhere. The musics are forgotten too, and startUp is what looks them up again; newGame does
// not.
void LevelManager::reset() {
    rooms.clear();
    player = nullptr;
    lives_display = nullptr;
    coins_display = nullptr;
    time_display = nullptr;
    tunnel_music = nullptr;
    room_music = nullptr;
    room_music_on = false;
    difficulty = 0;
    level = 0;
    time = 0;
    time_survived = 0;
}
