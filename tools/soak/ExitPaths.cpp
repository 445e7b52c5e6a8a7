/*
 * Maps the walking distance to a level's exit, measured outward from the places where the player
 * would take it.
 */
#include "ExitPaths.h"

#include "core/LevelManager.h"
#include "df/Box.h"
#include "df/Object.h"

void ExitPaths::build(const df::Object* player, const df::Object* exit, int columns, int rows) {
    // The extents are one less than the counts: 80 columns give 79, spanning cells 0 to 79.
    const df::Box cells(df::Vector(0, 0), static_cast<float>(columns - 1), static_cast<float>(rows - 1));
    m_grid.emplace(df::Vector(0, 0), cells, [player](df::Vector place) {
        return LevelManager::getInstance().roomAt(df::getWorldBox(player, place)) != nullptr;
    });
    // The player takes the exit on any move that ends overlapping it.
    const df::Box exit_box = df::getWorldBox(exit);
    m_grid->measureTo(
        [player, exit_box](df::Vector place) { return df::boxesOverlap(exit_box, df::getWorldBox(player, place)); });
}
