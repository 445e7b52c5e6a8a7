#include "core/Startup.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/AssetsFolder.h"
#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Color.h"
#include "df/DisplayManager.h"
#include "df/GameManager.h"
#include "df/LogManager.h"
#include "df/ResourceManager.h"

bool startDelvix(const std::function<int()>& start_engine) {
    // The game seeds the generator before the engine starts, and keeps doing so though the
    // engine seeds it again as it starts (from random_seed, or the clock): nothing draws in
    // between, so only the engine's seed reaches a level, and a start handed an engine that
    // does not seed still plays on a seeded generator.
    std::srand(static_cast<unsigned int>(std::time(nullptr)));

    if (start_engine() == -1) {
        df::GameManager::getInstance().shutDown();
        return false;
    }
    checkAssetsFolder();
    // The title screen takes its picture by this label, so it is loaded before the first one.
    df::ResourceManager::getInstance().loadSprite(std::string(ASSETS_DIR) + TITLE_SPRITE_FILE, TITLE_SPRITE_LABEL);
    df::LogManager& log = df::LogManager::getInstance();
    // Fatal checks end the process through exit(); every line must already be in the file.
    log.setFlush(true);
    log.writeLog("Delvix: version %s", DELVIX_VERSION);
    log.writeLog("==Starting Delvix==");
    LevelManager::getInstance().startUp();
    df::DisplayManager::getInstance().setBackgroundColor(df::BLACK);
    return true;
}

int runDelvix(const std::function<int()>& start_engine) {
    if (!startDelvix(start_engine)) return 1;
    df::GameManager& game_manager = df::GameManager::getInstance();
    const int status = game_manager.run();
    game_manager.shutDown();
    return status;
}
