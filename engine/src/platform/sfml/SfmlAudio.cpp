#include "platform/sfml/SfmlAudio.h"

#include <SFML/Audio/SoundBuffer.hpp>

#include "platform/sfml/AudioDevice.h"
#include "platform/sfml/AudioFile.h"
#include "platform/sfml/SfmlMusic.h"
#include "platform/sfml/SfmlSound.h"
#include "platform/sfml/StreamedTrack.h"

namespace df::priv {

namespace {

// A file that passed the checks rarely fails here; SFML then logs its own line too.
const char* const UNREADABLE = "SFML could not open it";

class SfmlAudio : public AudioBackend {
public:
    Result loadSound(const std::string& path, int voices, std::unique_ptr<SoundClip>& clip) override {
        const Result whole = checkAudioFile(path);
        if (!whole) return whole;
        m_device.hold();
        auto buffer = std::make_unique<sf::SoundBuffer>();
        if (!buffer->loadFromFile(path)) return Result::failure(UNREADABLE);
        m_device.mixAtLeast(buffer->getSampleRate());
        clip = std::make_unique<SfmlSound>(std::move(buffer), voices);
        return Result::success();
    }

    Result openMusic(const std::string& path, std::unique_ptr<MusicStream>& stream) override {
        const Result whole = checkAudioFile(path);
        if (!whole) return whole;
        m_device.hold();
        auto track = std::make_unique<StreamedTrack>();
        if (!track->loadFromFile(path)) return Result::failure(UNREADABLE);
        m_device.mixAtLeast(track->getSampleRate());
        stream = std::make_unique<SfmlMusic>(std::move(track));
        return Result::success();
    }

private:
    // Outlives every sound and music: the resource manager destroys them before its audio.
    AudioDeviceHold m_device;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSfmlAudio() { return std::make_unique<SfmlAudio>(); }

}  // namespace df::priv
