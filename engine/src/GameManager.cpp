#include "df/GameManager.h"

#include <cstdlib>
#include <ctime>

#include "df/DisplayManager.h"
#include "df/EventStep.h"
#include "df/FramePacer.h"
#include "df/InputManager.h"
#include "df/LogManager.h"
#include "df/ResourceManager.h"
#include "df/WorldManager.h"

namespace df {

GameManager::GameManager() : Manager("GameManager") {}

GameManager& GameManager::getInstance() {
    static GameManager instance;
    return instance;
}

int GameManager::startUp() { return startUp(Config::fromEnvironment()); }

int GameManager::startUp(const Config& config) {
    m_config = config;
    m_game_over = false;
    m_step_count = 0;

    LogManager& log = LogManager::getInstance();
    log.startUp(config.log_file);
    for (const std::string& warning : config.warnings) log.writeLog("%s", warning.c_str());

    if (DisplayManager::getInstance().startUp(config) != 0) {
        log.writeLog("GameManager::startUp(): Error! DisplayManager failed to start");
        return -1;
    }
    if (InputManager::getInstance().startUp() != 0) {
        log.writeLog("GameManager::startUp(): Error! InputManager failed to start");
        return -1;
    }
    if (ResourceManager::getInstance().startUp() != 0) {
        log.writeLog("GameManager::startUp(): Error! ResourceManager failed to start");
        return -1;
    }
    WorldManager& world = WorldManager::getInstance();
    if (world.startUp() != 0) {
        log.writeLog("GameManager::startUp(): Error! WorldManager failed to start");
        return -1;
    }
    const Box whole_window(Vector(0.0f, 0.0f), static_cast<float>(config.columns),
                           static_cast<float>(config.rows));
    world.setBoundary(whole_window);
    world.setView(whole_window);

    const unsigned int seed =
        config.has_random_seed ? config.random_seed : static_cast<unsigned int>(std::time(nullptr));
    std::srand(seed);

    log.writeLog("GameManager::startUp(): Started, %d x %d cells, frame time %d ms", config.columns,
                 config.rows, config.frame_time);
    setStarted(true);
    return 0;
}

void GameManager::shutDown() {
    // Objects go first: their destructors may still use the other managers.
    WorldManager::getInstance().shutDown();
    ResourceManager::getInstance().shutDown();
    InputManager::getInstance().shutDown();
    DisplayManager::getInstance().shutDown();
    if (LogManager::getInstance().isStarted()) {
        LogManager::getInstance().writeLog("GameManager::shutDown(): Stopped after %d frames", m_step_count);
    }
    LogManager::getInstance().shutDown();
    setStarted(false);
}

void GameManager::run() {
    FramePacer pacer(m_config.frame_time);
    pacer.start();
    while (!m_game_over) {
        runFrame();
        if (m_game_over) break;
        pacer.waitForNextFrame();
    }
}

void GameManager::runFrame() {
    if (!isStarted()) return;
    WorldManager& world = WorldManager::getInstance();
    DisplayManager& display = DisplayManager::getInstance();

    const EventStep step(m_step_count);
    world.onEvent(&step);
    display.swapBuffers();
    InputManager::getInstance().getInput();
    world.update();
    world.draw();
    display.finishFrame();
    ++m_step_count;
}

} // namespace df
