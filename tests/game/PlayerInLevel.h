#pragma once

// A hand-built level with a player in it, for the player, items and HUD tests.

#include <gtest/gtest.h>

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
#include "df/Vector.h"
#include "df/WorldManager.h"
#include "dungeon/Room.h"
#include "player/Player.h"
#include "support/GameTest.h"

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

/// The parts of a hand-built level the player tests reach for, and the player's events as the
/// engine sends them. Each fixture builds what it needs in its own order: the order of creation
/// is the world's order.
class PlayerInLevel : public GameTest {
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
