#include "ui/GameStart.h"

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/EventKeyboard.h"
#include "df/GameManager.h"
#include "df/WorldManager.h"
#include "player/Player.h"
#include "ui/CoinsDisplay.h"
#include "ui/LivesDisplay.h"
#include "ui/TimeDisplay.h"

GameStart::GameStart() {
    setSprite(TITLE_SPRITE_LABEL);
    setLocation(df::CENTER_CENTER);
    registerInterest(df::KEYBOARD_EVENT);
}

int GameStart::eventHandler(const df::Event* event) {
    if (event->getType() != df::KEYBOARD_EVENT) {
        return 0;
    }
    // Every report of a key counts, pressed, released or held: a P held over from the last run
    // starts the next one at once.
    const auto* keyboard_event = static_cast<const df::EventKeyboard*>(event);
    switch (keyboard_event->getKey()) {
        case df::Keyboard::P:
            // The press and the held-key report arrive in the same frame; only the first starts.
            if (!started_run) {
                startGame();
            }
            break;
        case df::Keyboard::Q:
            df::GameManager::getInstance().setGameOver(true);
            break;
        default:
            break;
    }
    return 1;
}

int GameStart::draw() { return df::Object::draw(); }

void GameStart::startGame() {
    started_run = true;
    df::WorldManager::getInstance().markForDelete(this);
    LevelManager::getInstance().newGame();
    // The level must exist before the player spawns in it, and the time counter reads the time
    // newGame has just set. Every field of these starts at the value its declaration gives it.
    new Player();
    new LivesDisplay();
    new CoinsDisplay();
    new TimeDisplay();
}
