/*
 * Steers the player by planning a whole route to an exit and then handing out one key per call.
 * queueNextKey() follows the stored plan while the player stands where the last key should have
 * put it, and otherwise has planPath() search again from the current place. Both use the live
 * level and player from LevelManager, so a plan lasts no longer than its level.
 */
#include "GameWalker.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/Box.h"
#include "df/Harness.h"
#include "df/ObjectList.h"
#include "df/WorldManager.h"
#include "player/Exit.h"
#include "player/Player.h"
#include "support/WalkGrid.h"

namespace {

struct Step {
    df::Keyboard::Key key;
    int dx;
    int dy;
};

// Read both ways: planPath() turns an offset into a key, queueNextKey() a key into an offset. y
// grows downwards, so up is -1.
constexpr Step STEPS[] = {
    {df::Keyboard::UPARROW, 0, -1},
    {df::Keyboard::DOWNARROW, 0, 1},
    {df::Keyboard::RIGHTARROW, 1, 0},
    {df::Keyboard::LEFTARROW, -1, 0},
};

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
    // Still empty after planning means there is no move to make; the next call plans again.
    if (m_moves.empty()) return;
    const df::Keyboard::Key key = m_moves.back();
    m_moves.pop_back();
    // The expected place is one cell on from the actual one. If a move right from (5, 3) is
    // refused, the player is still at (5, 3) instead of (6, 3), and the next call drops the rest
    // of the plan.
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

    // Whole-cell moves counted from the start, allowing exactly the moves the player allows.
    const WalkGrid grid(start, df::WorldManager::getInstance().getBoundary(), [&](df::Vector place) {
        return level_manager.roomAt(df::getWorldBox(player, place)) != nullptr;
    });
    const std::vector<df::Vector> route =
        grid.routeFrom(start, [player](df::Vector place) { return touchesAnExit(df::getWorldBox(player, place)); });
    // Goes from the last place to the first, so the first move ends up at the back, where
    // pop_back() takes it. For a route right then down, DOWNARROW is pushed first and RIGHTARROW
    // last. An empty route leaves no moves.
    for (size_t i = route.size(); i-- > 0;) {
        const df::Vector move = route[i] - (i == 0 ? start : route[i - 1]);
        for (const Step& step : STEPS) {
            // Positions are floats, so a difference such as 0.9999 is rounded to 1 before it is
            // compared with the whole-cell offsets.
            if (std::lround(move.getX()) == step.dx && std::lround(move.getY()) == step.dy) m_moves.push_back(step.key);
        }
    }
}
