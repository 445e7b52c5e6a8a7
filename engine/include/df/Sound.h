#pragma once

#include <memory>
#include <string>

#include "df/AudioBackend.h"

namespace df {

/// A short sound held in memory, loaded through the resource manager. Several plays may overlap.
class Sound {
public:
    /// Voices each sound is loaded with: enough for a burst of pick-ups; a further play restarts
    /// the oldest voice.
    static constexpr int VOICES = 8;

    /// A sound that plays `clip`, the platform's copy of its file.
    Sound(std::string label, std::unique_ptr<SoundClip> clip);
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    std::string getLabel() const { return m_label; }

    /// Plays the sound from the start (once, or looped). Silent when there is no audio device.
    void play(bool loop = false);
    void stop();

    /// How many times play has been called (tests read it; an audio device is not needed).
    int getPlayCount() const { return m_play_count; }

private:
    std::string m_label;
    std::unique_ptr<SoundClip> m_clip;
    int m_play_count = 0;
};

}  // namespace df
