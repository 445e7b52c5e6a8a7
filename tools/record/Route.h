#pragma once

#include <string>
#include <vector>

#include "df/Vector.h"

class Player;

/// The shortest walk, one cell a step, from where the player stands to a place where it picks up
/// an item of type `item_type`. A step is allowed where the game would let the player walk; places
/// where the player would take the exit are avoided unless the exit is what is looked for. Returns
/// the places after each step (empty when no such item can be reached).
std::vector<df::Vector> findRoute(const Player& player, const std::string& item_type);
