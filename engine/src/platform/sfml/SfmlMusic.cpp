#include "platform/sfml/SfmlMusic.h"

#include <utility>

#include "platform/sfml/AudioDevice.h"

namespace df::priv {

SfmlMusic::SfmlMusic(std::unique_ptr<sf::Music> music) : m_music(std::move(music)) {}

void SfmlMusic::play(bool loop) {
    // Without a device a stream would only start a thread that reports failures; the game runs silent.
    if (isAudioDeviceMissing()) return;
    m_music->setLoop(loop);
    m_music->play();
}

void SfmlMusic::stop() { m_music->stop(); }

void SfmlMusic::pause() { m_music->pause(); }

}  // namespace df::priv
