/*
 * Prepares the surroundings of the game's tests and offers helpers that look into the engine's
 * world. The Sandbox is a member of the fixture, so its temporary folders and assets exist, and
 * the process works in its run folder, before SetUp is called. SandboxTest then selects the null
 * audio device and resets the level manager, and GameTest goes on to start the engine. Level
 * manager and world are singletons shared by all tests of the process, which is why the reset is
 * repeated in TearDown.
 */
#include "GameTest.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "TextFile.h"
#include "WaveFile.h"
#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/ObjectList.h"
#include "df/ResourceManager.h"
#include "df/Sound.h"
#include "df/ViewObject.h"
#include "df/WorldManager.h"
#include "dungeon/Room.h"

namespace {

/// A quarter second of a square wave at 8 kHz.
void writeShortWave(const std::string& path) {
    std::string error;
    EXPECT_TRUE(writeWaveFile(path, squareWave(2000, 20, 0.25f), 8000, error)) << error;
}

}  // namespace

Sandbox::Sandbox() : m_previous_dir(std::filesystem::current_path().string()) {
    // An array rather than a pointer to the literal, because mkdtemp overwrites the X's in place.
    char pattern[] = "/tmp/delvix-test-XXXXXX";
    m_root = mkdtemp(pattern);
    std::filesystem::create_directories(m_root + "/assets");
    std::filesystem::create_directories(m_root + "/run");
    for (const AudioAsset& asset : AUDIO_ASSETS) {
        writeShortWave(m_root + "/assets/" + asset.file);
    }
    std::ofstream sprite(m_root + "/assets/" + TITLE_SPRITE_FILE);
    // The width of 6 is the length of kTitleText, so the two must change together.
    sprite << "width = 6\nheight = 1\nframes = 1\ncolor = yellow\nslowdown = 0\n---\n" << kTitleText << "\n";
    sprite.close();
    // The working directory belongs to the whole process. From here on "../assets/" leads to the
    // files made above, until the destructor goes back.
    std::filesystem::current_path(runDir());
}

Sandbox::~Sandbox() {
    // Leaves the run folder before deleting it, so that the process is not left in a directory
    // that no longer exists.
    std::filesystem::current_path(m_previous_dir);
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

// A name that is not there is no error for remove; other failures throw.
void Sandbox::removeAsset(const std::string& file_name) { std::filesystem::remove(m_root + "/assets/" + file_name); }

std::string Sandbox::readRunFile(const std::string& file_name) const {
    return readFileText(runDir() + "/" + file_name);
}

void SandboxTest::SetUp() {
    // Before the engine opens an audio device, which it does once for the whole program.
    setenv("ALSOFT_DRIVERS", "null", 1);
    // Death tests fork, so the dying child writes its log into this test's own sandbox.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The level manager outlives each test, so what an earlier one left in it is cleared here.
    LevelManager::getInstance().reset();
}

void SandboxTest::TearDown() {
    // The world's objects die with the engine; forget the pointers to them.
    LevelManager::getInstance().reset();
}

Room* SandboxTest::addArea(float x, float y, float width, float height, bool is_tunnel) {
    Room* area = new Room(df::Vector(x, y), width, height, is_tunnel);
    LevelManager::getInstance().addRoom(area);
    return area;
}

void SandboxTest::loadSounds() {
    for (const std::string& label : gameSoundLabels()) {
        // A failed ASSERT leaves only this function, not the test that called it. The path is
        // relative, so it is found only while the process works in the sandbox's run folder.
        ASSERT_EQ(df::ResourceManager::getInstance().loadSound(Sandbox::kSomeSound, label), 0) << label;
    }
}

int SandboxTest::plays(const std::string& label) const {
    const df::Sound* sound = df::ResourceManager::getInstance().getSound(label);
    return sound == nullptr ? 0 : sound->getPlayCount();
}

// Entry i belongs to gameSoundLabels()[i], and a sound that is not loaded counts as 0, so
// comparing the lists from before and after an action shows which sounds it played.
std::vector<int> SandboxTest::allPlays() const {
    std::vector<int> counts;
    for (const std::string& label : gameSoundLabels()) counts.push_back(plays(label));
    return counts;
}

void GameTest::SetUp() {
    // The base goes first because it chooses the audio driver, which must be set before the engine
    // starts. If the start fails, the ASSERT ends this setup and the test body is not run.
    SandboxTest::SetUp();
    ASSERT_EQ(harness.start(), 0);
    LevelManager::getInstance().setTime(FIRST_LEVEL_TIME);  // as a run starts
}

const std::vector<std::string>& gameSoundLabels() {
    // Built on the first call and kept, so the returned reference stays valid. The labels follow
    // the order of AUDIO_ASSETS with the music left out.
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> sounds;
        for (const AudioAsset& asset : AUDIO_ASSETS) {
            if (!asset.is_music) sounds.push_back(asset.label);
        }
        return sounds;
    }();
    return labels;
}

int countOfType(const std::string& type) { return df::WorldManager::getInstance().objectsOfType(type).getCount(); }

std::vector<df::Object*> worldObjects() {
    // Held in a local because begin and end must come from the same list. The vector copies
    // pointers only, and they do not keep the objects alive.
    const df::ObjectList all = df::WorldManager::getInstance().getAllObjects();
    return std::vector<df::Object*>(all.begin(), all.end());
}

bool inWorld(const df::Object* object) { return df::WorldManager::getInstance().getAllObjects().contains(object); }

bool markedForDelete(const df::Object* object) { return df::WorldManager::getInstance().isMarkedForDelete(object); }

bool findCounter(const std::string& label, int* value) {
    for (df::Object* object : worldObjects()) {
        // Objects of other kinds give null here and are passed over. The first view with the label
        // wins, and *value is written only when one is found.
        auto* view = dynamic_cast<df::ViewObject*>(object);
        if (view != nullptr && view->getViewString() == label) {
            *value = view->getValue();
            return true;
        }
    }
    return false;
}

bool rowShows(const df::Harness& harness, int row, const std::string& text) {
    const std::vector<std::string> grid = harness.grid();
    // The range is checked before the cast, so a row above or below the grid gives false instead
    // of a bad index.
    return row >= 0 && row < static_cast<int>(grid.size()) &&
           grid[static_cast<size_t>(row)].find(text) != std::string::npos;
}
