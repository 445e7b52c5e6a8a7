#include "HeadlessGame.h"

#include <cstdlib>
#include <string>

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Color.h"
#include "df/DisplayManager.h"
#include "df/LogManager.h"
#include "df/ResourceManager.h"

HeadlessGame::HeadlessGame(const std::string& log_file) : m_harness("log_file = " + log_file) {
    // No sound card is needed, and none is disturbed.
    setenv("ALSOFT_DRIVERS", "null", 1);
    LevelManager::getInstance().reset();
    if (m_harness.start() != 0) return;
    // The harness keeps its log in memory too; a long run would count that as the game's memory.
    df::LogManager::getInstance().setCapture(false);
    df::ResourceManager::getInstance().loadSprite(std::string(ASSETS_DIR) + TITLE_SPRITE_FILE, TITLE_SPRITE_LABEL);
    LevelManager::getInstance().startUp();
    df::DisplayManager::getInstance().setBackgroundColor(df::BLACK);
    m_started = true;
}

HeadlessGame::~HeadlessGame() {
    // The world's objects die with the harness; the level manager must not keep their pointers.
    LevelManager::getInstance().reset();
}
