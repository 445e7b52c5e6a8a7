#include "GameWalker.h"

#include <cstdlib>
#include <map>
#include <queue>
#include <utility>

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Box.h"
#include "df/Harness.h"
#include "df/ObjectList.h"
#include "df/WorldManager.h"
#include "player/Exit.h"
#include "player/Player.h"

namespace {

struct Step {
    df::Keyboard::Key key;
    int dx;
    int dy;
};

constexpr Step STEPS[] = {
    {df::Keyboard::UPARROW, 0, -1},
    {df::Keyboard::DOWNARROW, 0, 1},
    {df::Keyboard::RIGHTARROW, 1, 0},
    {df::Keyboard::LEFTARROW, -1, 0},
};

// Far beyond any level's size: a search that gets this far has lost its way.
constexpr int SEARCH_RADIUS = 200;

using Offset = std::pair<int, int>;

df::Vector placeAt(df::Vector start, Offset offset) {
    return start + df::Vector(static_cast<float>(offset.first), static_cast<float>(offset.second));
}

bool touchesAnExit(const df::Box& box) {
    const df::ObjectList exits = df::WorldManager::getInstance().objectsOfType(EXIT_TYPE);
    for (df::Object* exit : exits) {
        if (df::boxesOverlap(df::getWorldBox(exit), box)) return true;
    }
    return false;
}

}  // namespace

void GameWalker::queueNextKey() {
    LevelManager& level_manager = LevelManager::getInstance();
    if (level_manager.getLevel() != m_level_seen) {
        m_level_seen = level_manager.getLevel();
        ++m_levels_entered;
        m_moves.clear();
    }
    if (!level_manager.hasPlayer()) {
        m_level_seen = 0;  // the next run's level 1 counts as a level entered
        m_harness.tapKeyNext(df::Keyboard::P);
        return;
    }
    const Player* player = level_manager.getPlayer();
    // A refused move or a respawn puts the player somewhere the plan did not expect.
    if (m_moves.empty() || !(player->getPosition() == m_expected_position)) planPath();
    if (m_moves.empty()) return;
    const df::Keyboard::Key key = m_moves.back();
    m_moves.pop_back();
    for (const Step& step : STEPS) {
        if (step.key == key) {
            m_expected_position = placeAt(player->getPosition(), {step.dx, step.dy});
        }
    }
    m_harness.tapKeyNext(key);
}

void GameWalker::planPath() {
    m_moves.clear();
    LevelManager& level_manager = LevelManager::getInstance();
    Player* player = level_manager.getPlayer();
    const df::Vector start = player->getPosition();
    m_expected_position = start;

    // Breadth first over whole-cell moves, allowing exactly the moves the player allows.
    std::map<Offset, int> step_into;  // how each reached place was entered (-1: the start)
    std::queue<Offset> frontier;
    step_into[{0, 0}] = -1;
    frontier.push({0, 0});
    while (!frontier.empty()) {
        const Offset here = frontier.front();
        frontier.pop();
        if (touchesAnExit(df::getWorldBox(player, placeAt(start, here)))) {
            for (Offset at = here; step_into[at] != -1;) {
                const Step& step = STEPS[step_into[at]];
                m_moves.push_back(step.key);
                at = {at.first - step.dx, at.second - step.dy};
            }
            return;
        }
        for (int i = 0; i < 4; ++i) {
            const Offset next{here.first + STEPS[i].dx, here.second + STEPS[i].dy};
            if (std::abs(next.first) > SEARCH_RADIUS || std::abs(next.second) > SEARCH_RADIUS ||
                step_into.count(next) != 0)
                continue;
            if (level_manager.roomAt(df::getWorldBox(player, placeAt(start, next))) == nullptr) continue;
            step_into[next] = i;
            frontier.push(next);
        }
    }
}
