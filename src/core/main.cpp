// Delvix: a dungeon crawler in a window of character cells. The program takes no arguments.
#include "core/Rules.h"
#include "core/Startup.h"
#include "df/Config.h"
#include "df/GameManager.h"

int main() {
    return runDelvix([] {
        df::Config config = df::Config::fromEnvironment();
        // No log or recording may be written over the game's picture, music or sounds.
        config.assets_folder = ASSETS_DIR;
        return df::GameManager::getInstance().startUp(config);
    });
}
