// Delvix: a dungeon crawler in a window of character cells. The program takes no arguments.
#include "core/Startup.h"
#include "df/GameManager.h"

int main() {
    return runDelvix([] { return df::GameManager::getInstance().startUp(); });
}
