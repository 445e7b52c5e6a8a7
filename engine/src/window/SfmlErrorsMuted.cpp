#include "window/SfmlErrorsMuted.h"

#include <SFML/System/Err.hpp>

namespace df {

SfmlErrorsMuted::SfmlErrorsMuted() : m_previous(sf::err().rdbuf(nullptr)) {}

SfmlErrorsMuted::~SfmlErrorsMuted() {
    sf::err().rdbuf(m_previous);  // also clears the stream's error state
}

} // namespace df
