#include "platform/sfml/SfmlSound.h"

#include <utility>

#include "platform/sfml/AudioDevice.h"

namespace df::priv {

SfmlSound::SfmlSound(std::unique_ptr<sf::SoundBuffer> buffer, int voices)
    : m_buffer(std::move(buffer)), m_max_voices(voices > 1 ? static_cast<size_t>(voices) : 1) {}

SfmlSound::~SfmlSound() {
    // The voices play from the buffer: they go first.
    m_voices.clear();
}

void SfmlSound::play(bool loop) {
    if (isAudioDeviceMissing()) return;

    sf::Sound* voice = nullptr;
    for (const auto& candidate : m_voices) {
        if (candidate->getStatus() == sf::Sound::Stopped) {
            voice = candidate.get();
            break;
        }
    }
    if (!voice && m_voices.size() < m_max_voices) {
        m_voices.push_back(std::make_unique<sf::Sound>(*m_buffer));
        voice = m_voices.back().get();
    }
    if (!voice) {
        // Every voice is busy: the oldest gives way, and moves to the back as the newest.
        std::unique_ptr<sf::Sound> oldest = std::move(m_voices.front());
        m_voices.erase(m_voices.begin());
        m_voices.push_back(std::move(oldest));
        voice = m_voices.back().get();
        voice->stop();
    }
    voice->setLoop(loop);
    voice->play();
}

void SfmlSound::stop() {
    for (const auto& voice : m_voices) voice->stop();
}

}  // namespace df::priv
