#include "player/Player.h"

#include <cstdlib>

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Box.h"
#include "df/Color.h"
#include "df/DisplayManager.h"
#include "df/EventKeyboard.h"
#include "df/EventStep.h"
#include "df/EventView.h"
#include "df/LogManager.h"
#include "df/ObjectList.h"
#include "df/WorldManager.h"
#include "dungeon/Room.h"
#include "player/Item.h"
#include "player/MoveKeys.h"
#include "player/playSound.h"

namespace {

void sendViewEvent(const char* tag, int value) {
    df::EventView view_event(tag, value, false);
    df::WorldManager::getInstance().onEvent(&view_event);
}

}  // namespace

Player::Player() {
    spawn();
    setAltitude(4);
    registerInterest(df::STEP_EVENT);
    registerInterest(df::KEYBOARD_EVENT);
    color = df::MAGENTA;
    LevelManager::getInstance().addPlayer(this);
    setLives(STARTING_LIVES);
    setCoins(STARTING_COINS);
    in_room = true;
    setType(PLAYER_TYPE);
}

void Player::spawn() {
    LevelManager& level_manager = LevelManager::getInstance();
    Room* room = level_manager.getRandomRoom();
    level_manager.switchMusic(true);
    in_room = true;
    if (room == nullptr) {
        df::LogManager::getInstance().writeLog("Oh no! Player could not find a room to spawn in. Quitting.");
        std::exit(1);
    }
    setPosition(room->getPosition());
    room->setDiscovered(true);
}

void Player::addCoins(int delta) { setCoins(coins + delta); }

void Player::setCoins(int new_coins) {
    coins = new_coins;
    sendViewEvent(COINS_TAG, coins);
}

void Player::addLives(int delta) { setLives(lives + delta); }

void Player::setLives(int new_lives) {
    lives = new_lives;
    sendViewEvent(LIVES_TAG, lives);
}

void Player::updateMusic(const Room* area) {
    if (area == nullptr) {
        return;
    }
    const bool entering_tunnel = area->getType() == TUNNEL_TYPE;
    if (entering_tunnel == !in_room) {
        return;  // same kind of area as before: the track heard is already right
    }
    in_room = !entering_tunnel;
    LevelManager::getInstance().switchMusic(false);
}

void Player::collectItems() {
    const df::ObjectList objects = df::WorldManager::getInstance().getAllObjects(false);
    df::ObjectListIterator iter(&objects);
    for (iter.first(); !iter.isDone(); iter.next()) {
        auto* item = dynamic_cast<Item*>(iter.currentObject());
        // The position is read again for every item: the exit may have moved the player.
        if (item != nullptr && df::boxesOverlap(df::getWorldBox(item), df::getWorldBox(this))) {
            item->collect();
        }
    }
}

int Player::eventHandler(const df::Event* event) {
    const std::string type = event->getType();
    if (type == df::KEYBOARD_EVENT) {
        return handleKeyboard(static_cast<const df::EventKeyboard*>(event));
    }
    if (type == df::STEP_EVENT) {
        handleStep(static_cast<const df::EventStep*>(event));
        return 1;
    }
    return 0;
}

int Player::handleKeyboard(const df::EventKeyboard* keyboard_event) {
    if (keyboard_event->getKeyboardAction() != df::KEY_RELEASED) {
        return 0;
    }
    const MoveDirection* move = findMoveDirection(keyboard_event->getKey());
    if (move == nullptr || moved_this_step) {
        return 0;
    }
    // A player whose run has ended stays in the world until the frame's world update; should a
    // new run start in that same frame, its level is not this player's to walk or to collect.
    if (df::WorldManager::getInstance().isMarkedForDelete(this)) {
        return 1;
    }
    const LevelManager& level_manager = LevelManager::getInstance();
    const df::Vector target = getPosition() + df::Vector(static_cast<float>(move->dx), static_cast<float>(move->dy));
    Room* area = level_manager.roomAt(df::getWorldBox(this, target));
    if (area == nullptr) {
        return 1;  // refused: nothing changes, and another key may still move the player
    }
    setPosition(target);
    collectItems();
    updateMusic(area);
    // Wherever the player stands now: the exit respawns it in the next level.
    Room* area_now = level_manager.areaAt(df::getWorldBox(this));
    if (area_now != nullptr) {
        area_now->setDiscovered(true);
    }
    moved_this_step = true;
    return 1;
}

void Player::handleStep(const df::EventStep* step_event) {
    moved_this_step = false;
    const int step_count = step_event->getStepCount();
    if (step_count % TICK_PERIOD != 0) {
        return;
    }
    LevelManager& level_manager = LevelManager::getInstance();
    if (level_manager.getTime() > 0) {
        color = df::MAGENTA;
        level_manager.addTime(-TIME_PER_TICK, true);
        return;
    }
    color = df::RED;
    // Only every third tick costs a life.
    if (step_count % LIFE_LOSS_PERIOD != 0) {
        level_manager.addTime(0, true);
        return;
    }
    addLives(-1);
    if (lives != 0) {
        playSound(PAIN_SOUND_LABEL);
        level_manager.addTime(0, true);
        return;
    }
    level_manager.playerDied();
    playSound(DEATH_SOUND_LABEL);
    if (!in_room) {
        level_manager.switchMusic(false);  // the title screen plays the room track
    }
}

int Player::draw() {
    return df::DisplayManager::getInstance().drawCh(getPosition(), 'p', static_cast<df::Color>(color));
}
