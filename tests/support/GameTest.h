#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "df/Harness.h"
#include "df/Vector.h"

namespace df {
class Object;
}
class Room;

/// A throw-away directory laid out like the game's run directory: the process works in <root>/run,
/// so "../assets/" is <root>/assets, filled with a small title sprite and short WAV files under
/// every name the game loads. Removing a file there makes that asset missing.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    void removeAsset(const std::string& file_name);
    std::string runDir() const { return m_root + "/run"; }
    /// The text of a file in the run directory ("" when it does not exist).
    std::string readRunFile(const std::string& file_name) const;

    /// The title sprite's picture: one row, drawn centred on the title screen's position.
    static constexpr const char* kTitleText = "DELVIX";
    /// A sound the sandbox holds, as the game's run directory names it.
    static constexpr const char* kSomeSound = "../assets/CoinSound.wav";

private:
    std::string m_root;
    std::string m_previous_dir;
};

/// The game's tests: a sandbox, a fresh level manager and a headless engine that is not started
/// yet. Sound and music play on OpenAL's null device whatever the environment says, so the tests
/// pass on a machine with no audio device, run by ctest or by hand.
class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// An area appended to the level's list, as the level's plans add them.
    Room* addArea(float x, float y, float width, float height, bool is_tunnel);
    Room* addRoom(float x, float y, float width, float height) { return addArea(x, y, width, height, false); }
    Room* addTunnel(float x, float y, float width, float height) { return addArea(x, y, width, height, true); }

    /// Loads every game sound from one short file, so that plays can be counted.
    void loadSounds();
    /// How often the sound under `label` has been played (0 when it is not loaded).
    int plays(const std::string& label) const;
    /// The play counts of every game sound, in the order of gameSoundLabels().
    std::vector<int> allPlays() const;

    Sandbox sandbox;
    df::Harness harness;
};

/// The same with the engine started.
class GameTest : public SandboxTest {
protected:
    void SetUp() override;
};

/// The labels of the game's sounds.
const std::vector<std::string>& gameSoundLabels();
/// The objects in the world whose type string is `type`.
int countOfType(const std::string& type);
/// Every object in the world, in world order.
std::vector<df::Object*> worldObjects();
/// Whether the object is in the world, and whether it is marked for deletion there.
bool inWorld(const df::Object* object);
bool markedForDelete(const df::Object* object);
/// Whether a view object with this label stands in the world, and its value.
bool findCounter(const std::string& label, int* value);
/// Whether the last frame's grid shows `text` somewhere on row `row`.
bool rowShows(const df::Harness& harness, int row, const std::string& text);
