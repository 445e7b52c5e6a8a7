#pragma once

#include <memory>

#include <SFML/Audio/Music.hpp>

#include "df/AudioBackend.h"

namespace df::priv {

/// A music streamed by SFML. getMusic() hands the game SFML's own stream.
class SfmlMusic : public MusicStream {
public:
    explicit SfmlMusic(std::unique_ptr<sf::Music> music);

    void play(bool loop) override;
    void stop() override;
    void pause() override;
    sf::Music* getMusic() override { return m_music.get(); }

private:
    std::unique_ptr<sf::Music> m_music;
};

}  // namespace df::priv
