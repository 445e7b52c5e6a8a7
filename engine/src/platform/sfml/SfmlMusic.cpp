#include "df/Music.h"

#include <SFML/Audio/Music.hpp>

#include "FileText.h"
#include "platform/sfml/AudioDevice.h"

namespace df {

Music::Music() = default;

Music::~Music() = default;

int Music::loadMusic(const std::string& file) {
    // SFML's decoders would never return from a directory.
    if (!isRegularFile(file)) return -1;
    holdAudioDevice();
    auto music = std::make_unique<sf::Music>();
    if (!music->openFromFile(file)) return -1;
    m_music = std::move(music);
    return 0;
}

void Music::play(bool loop) {
    // Without a device a stream would only start a thread that reports failures; the game runs silent.
    if (!m_music || isAudioDeviceMissing()) return;
    m_music->setLoop(loop);
    m_music->play();
}

void Music::stop() {
    if (m_music) m_music->stop();
}

void Music::pause() {
    if (m_music) m_music->pause();
}

}  // namespace df
