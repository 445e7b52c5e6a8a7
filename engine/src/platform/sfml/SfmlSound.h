#pragma once

#include <memory>
#include <vector>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include "df/AudioBackend.h"

namespace df::priv {

/// A sound in an SFML buffer, played on up to a fixed number of SFML voices made as plays need
/// them. Silent, though loaded, when there is no audio device.
class SfmlSound : public SoundClip {
public:
    SfmlSound(std::unique_ptr<sf::SoundBuffer> buffer, int voices);
    ~SfmlSound() override;

    void play(bool loop) override;
    void stop() override;

private:
    std::unique_ptr<sf::SoundBuffer> m_buffer;
    std::vector<std::unique_ptr<sf::Sound>> m_voices;
    size_t m_max_voices = 1;
};

}  // namespace df::priv
