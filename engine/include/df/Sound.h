#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sf {
class SoundBuffer;
class Sound;
}  // namespace sf

namespace df {

/// A short sound held in memory. Several plays may overlap.
class Sound {
public:
    Sound();
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    /// Returns 0, or -1 when the file cannot be read as audio.
    int loadSound(const std::string& file);
    void setLabel(const std::string& label) { m_label = label; }
    std::string getLabel() const { return m_label; }

    /// Plays the sound from the start (once, or looped). Silent when there is no audio device.
    void play(bool loop = false);
    void stop();

    /// How many times play has been called (tests read it; an audio device is not needed).
    int getPlayCount() const { return m_play_count; }

private:
    std::string m_label;
    std::unique_ptr<sf::SoundBuffer> m_buffer;
    std::vector<std::unique_ptr<sf::Sound>> m_voices;  // a few voices so plays may overlap
    int m_play_count = 0;
};

}  // namespace df
