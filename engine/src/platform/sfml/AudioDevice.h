#pragma once

#include <memory>

namespace sf {
class SoundBuffer;
}

namespace df::priv {

/// Keeps the audio device open while it lives, from the first sound or music on: SFML otherwise
/// closes the device whenever no sound exists and, with no device present, would try (and
/// complain) again for every new sound. The desktop's audio holds one, so the device closes with
/// the resource manager's shut-down and no sound thread outlives a run.
class AudioDeviceHold {
public:
    AudioDeviceHold();
    ~AudioDeviceHold();
    AudioDeviceHold(const AudioDeviceHold&) = delete;
    AudioDeviceHold& operator=(const AudioDeviceHold&) = delete;

    /// Opens the device, before the first sound or music is made; later calls do nothing.
    void hold();

    /// Has the mixer run at `sample_rate` at least, the rate of a sound or music just loaded: it
    /// mixes at the highest rate of what it plays, no faster. Later calls with a rate no higher
    /// than one asked for before change nothing.
    void mixAtLeast(unsigned int sample_rate);

private:
    std::unique_ptr<sf::SoundBuffer> m_keeper;  // any audio resource keeps the device open
    unsigned int m_asked_rate = 0;              // the highest rate the mixer was reset to
};

/// Whether the device could not be opened. Nothing is played then: a music would stream from a
/// thread of its own that fails, and says so, every few milliseconds for the rest of the game.
bool isAudioDeviceMissing();

}  // namespace df::priv
