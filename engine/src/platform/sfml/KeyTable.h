#pragma once

#include <SFML/Window/Keyboard.hpp>

#include "df/Keyboard.h"

namespace df::priv {

/// One row of the table that ties SFML's key codes to the engine's.
struct KeyPair {
    sf::Keyboard::Key sfml;
    Keyboard::Key engine;
};

/// Every key the engine knows, once each, with its SFML key.
const KeyPair* keyTableBegin();
const KeyPair* keyTableEnd();

/// The engine's code for an SFML key, or UNDEFINED_KEY for a key the engine does not know.
Keyboard::Key keyFromSfml(sf::Keyboard::Key key);

/// The SFML key for an engine code, or sf::Keyboard::Unknown.
sf::Keyboard::Key keyToSfml(Keyboard::Key key);

}  // namespace df::priv
