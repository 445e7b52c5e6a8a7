#pragma once

#include <string>

#include <SFML/Audio/SoundSource.hpp>
#include <SFML/System/Time.hpp>

namespace df::priv {

/// A music held whole in one OpenAL buffer and played by OpenAL's mixer, with no thread of ours
/// or SFML's: a stream wakes its own thread every few milliseconds for as long as the game runs.
/// The samples live only in OpenAL's buffer. Looped, it starts again at its first sample without a
/// gap. A track started while others play starts at their place, in the same mix: tracks of one
/// length stay sample-aligned, as the room and tunnel tracks must, whichever of them is heard.
class MemoryTrack : public sf::SoundSource {
public:
    MemoryTrack();
    ~MemoryTrack() override;
    MemoryTrack(const MemoryTrack&) = delete;
    MemoryTrack& operator=(const MemoryTrack&) = delete;

    /// Decodes the whole file into the track's buffer; false (and SFML logs why) when it cannot.
    /// With no audio device the file is only read through, and the track stays silent.
    bool loadFromFile(const std::string& path);

    /// Starts the track (or resumes a paused one); see the class for where it starts.
    void play() override;
    void pause() override;
    /// Stops the track and sets it back to its start.
    void stop() override;

    void setLoop(bool loop);
    bool getLoop() const;
    sf::Time getDuration() const { return m_duration; }
    /// The file's sample rate, 0 before one was loaded.
    unsigned int getSampleRate() const { return m_sample_rate; }
    sf::Time getPlayingOffset() const;

private:
    unsigned int m_buffer = 0;
    unsigned int m_sample_rate = 0;
    long long m_frames = 0;
    sf::Time m_duration;
};

}  // namespace df::priv
