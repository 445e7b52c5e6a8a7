#pragma once

// A headless engine with a hand-built level, for the player, items and HUD tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Event.h"
#include "df/EventKeyboard.h"
#include "df/EventStep.h"
#include "df/EventView.h"
#include "df/Harness.h"
#include "df/Object.h"
#include "df/ResourceManager.h"
#include "df/Sound.h"
#include "df/Vector.h"
#include "df/WorldManager.h"
#include "dungeon/Room.h"
#include "player/Player.h"

/// One view event as a listener saw it, with the state of the player at that moment.
struct SeenViewEvent {
    std::string tag;
    int value = 0;
    bool delta = false;
    bool player_registered = false;
    std::string player_type;
    int player_altitude = -1;
    df::Vector player_position;
};

/// Records every "df-view" event in delivery order. Typed like a view object so that clearing a
/// level spares it, as it spares the HUD.
class ViewEventListener : public df::Object {
public:
    ViewEventListener() {
        setType(VIEW_OBJECT_TYPE);
        registerInterest(df::VIEW_EVENT);
    }

    int eventHandler(const df::Event* event) override {
        if (event->getType() != df::VIEW_EVENT) {
            return 0;
        }
        const auto* view_event = static_cast<const df::EventView*>(event);
        SeenViewEvent seen;
        seen.tag = view_event->getTag();
        seen.value = view_event->getValue();
        seen.delta = view_event->getDelta();
        LevelManager& level_manager = LevelManager::getInstance();
        seen.player_registered = level_manager.hasPlayer();
        if (seen.player_registered) {
            const Player* player = level_manager.getPlayer();
            seen.player_type = player->getType();
            seen.player_altitude = player->getAltitude();
            seen.player_position = player->getPosition();
        }
        events.push_back(seen);
        return 0;
    }

    std::vector<std::string> tags() const {
        std::vector<std::string> result;
        for (const SeenViewEvent& seen : events) {
            result.push_back(seen.tag);
        }
        return result;
    }

    std::vector<SeenViewEvent> events;
};

/// The labels of the game's sounds, in loading order.
inline const std::vector<std::string>& gameSoundLabels() {
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> sounds;
        for (const AudioAsset& asset : AUDIO_ASSETS) {
            if (!asset.is_music) sounds.push_back(asset.label);
        }
        return sounds;
    }();
    return labels;
}

/// Writes a short, quiet 8-bit mono WAV file.
inline void writeTinyWav(const std::string& path) {
    const std::uint32_t sample_count = 64;
    const std::uint32_t sample_rate = 8000;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&out](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    out.write("RIFF", 4);
    put32(36 + sample_count);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(sample_rate);
    put32(sample_rate);  // bytes per second
    put16(1);            // block align
    put16(8);            // bits per sample
    out.write("data", 4);
    put32(sample_count);
    for (std::uint32_t i = 0; i < sample_count; ++i) out.put(static_cast<char>(128 + (i % 2)));
}

/// A started headless engine, a fresh LevelManager and helpers to build a level by hand.
class PlayerWorld : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        test_name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& ch : test_name) {
            if (ch == '/') ch = '_';
        }
        LevelManager::getInstance().reset();
        harness = new df::Harness("log_file = " + test_name + ".log\n");
        ASSERT_EQ(harness->start(), 0);
        LevelManager::getInstance().setTime(FIRST_LEVEL_TIME);  // as a run starts
    }

    void TearDown() override {
        delete harness;
        harness = nullptr;
        LevelManager::getInstance().reset();
    }

    /// An area of the level, appended to the level's list.
    Room* addArea(float x, float y, float width, float height, bool is_tunnel) {
        Room* area = new Room(df::Vector(x, y), width, height, is_tunnel);
        LevelManager::getInstance().addRoom(area);
        return area;
    }
    Room* addRoom(float x, float y, float width, float height) { return addArea(x, y, width, height, false); }
    Room* addTunnel(float x, float y, float width, float height) { return addArea(x, y, width, height, true); }

    /// Loads every game sound from a generated file, so that plays can be counted.
    void loadSounds() {
        const std::string path = test_name + ".wav";
        writeTinyWav(path);
        for (const std::string& label : gameSoundLabels()) {
            ASSERT_EQ(df::ResourceManager::getInstance().loadSound(path, label), 0) << label;
        }
    }

    /// How often the sound under `label` has been played (0 when it is not loaded).
    int plays(const std::string& label) {
        df::Sound* sound = df::ResourceManager::getInstance().getSound(label);
        return sound == nullptr ? 0 : sound->getPlayCount();
    }

    /// The play counts of every game sound, in the order of gameSoundLabels.
    std::vector<int> allPlays() {
        std::vector<int> counts;
        for (const std::string& label : gameSoundLabels()) counts.push_back(plays(label));
        return counts;
    }

    bool inWorld(const df::Object* object) const {
        return df::WorldManager::getInstance().getAllObjects().contains(object);
    }

    bool markedForDelete(const df::Object* object) const {
        return df::WorldManager::getInstance().isMarkedForDelete(object);
    }

    std::string test_name;
    df::Harness* harness = nullptr;
};

/// The parts of a hand-built level the player tests reach for, and the player's events as the
/// engine sends them. Each fixture builds what it needs in its own order: the order of creation
/// is the world's order.
class PlayerInLevel : public PlayerWorld {
protected:
    int send(df::Keyboard::Key key, df::EventKeyboardAction action) {
        df::EventKeyboard event(key, action);
        return player->eventHandler(&event);
    }
    int release(df::Keyboard::Key key) { return send(key, df::KEY_RELEASED); }

    int step(int step_count) {
        df::EventStep event(step_count);
        return player->eventHandler(&event);
    }

    Room* room = nullptr;
    Room* tunnel = nullptr;
    Player* player = nullptr;
    ViewEventListener* listener = nullptr;
};
