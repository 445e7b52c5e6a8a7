#include "df/Sound.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include "FileText.h"
#include "platform/sfml/AudioDevice.h"

namespace df {

namespace {

// Enough voices for a burst of pick-ups; a further play restarts the oldest voice.
constexpr size_t MAX_VOICES = 8;

}  // namespace

Sound::Sound() = default;

Sound::~Sound() {
    // The voices play from the buffer: they go first.
    m_voices.clear();
}

int Sound::loadSound(const std::string& file) {
    // SFML's decoders would never return from a directory.
    if (!isRegularFile(file)) return -1;
    holdAudioDevice();
    auto buffer = std::make_unique<sf::SoundBuffer>();
    if (!buffer->loadFromFile(file)) return -1;
    m_voices.clear();
    m_buffer = std::move(buffer);
    return 0;
}

void Sound::play(bool loop) {
    ++m_play_count;
    if (!m_buffer || isAudioDeviceMissing()) return;

    sf::Sound* voice = nullptr;
    for (const auto& candidate : m_voices) {
        if (candidate->getStatus() == sf::Sound::Stopped) {
            voice = candidate.get();
            break;
        }
    }
    if (!voice && m_voices.size() < MAX_VOICES) {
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

void Sound::stop() {
    for (const auto& voice : m_voices) voice->stop();
}

}  // namespace df
