#pragma once

#include <deque>
#include <string>
#include <vector>

#include <SFML/Audio/SoundSource.hpp>
#include <SFML/System/Time.hpp>

#include "platform/sfml/TrackFile.h"

namespace df::priv {

/// A music read from its file as it plays, a few short OpenAL buffers queued ahead of the mixer:
/// a track held whole would keep every sample of it in memory for the whole game. One thread of
/// the engine's refills every track, waking twice a buffer; a stream of SFML's would wake a
/// thread of its own every 10 ms. Looped, a track reads on from its first sample in the same
/// buffer, without a gap. A track started while others play starts at their place, in the same
/// mix: tracks of one length stay sample-aligned, as the room and tunnel tracks must, whichever
/// of them is heard.
class StreamedTrack : public sf::SoundSource {
public:
    StreamedTrack();
    ~StreamedTrack() override;
    StreamedTrack(const StreamedTrack&) = delete;
    StreamedTrack& operator=(const StreamedTrack&) = delete;

    /// Opens the file, which stays open while the track lives; false (and SFML logs why) when it
    /// cannot. With no audio device the file is only measured, and the track stays silent.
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

    /// Takes back the buffers the mixer has played and queues them again with what follows; false
    /// when the track is not playing (or has played its end). The engine's streaming thread calls
    /// it, with the lock of every track held.
    bool refill();

private:
    // The frame of the track (counted on past its end when looped) the mixer is at.
    long long playedFrames() const;
    // Fills `buffer` with the next frames of the file; false when the file has none left.
    bool fillBuffer(unsigned int buffer, long long& frames_filled);
    // Fills `buffer` and puts it at the end of the source's queue, unless the file has ended.
    void queue(unsigned int buffer);
    // Empties the source's queue and reads on from `frame` of the file.
    void restartAt(long long frame);

    TrackFile m_file;
    unsigned int m_channels = 0;
    unsigned int m_sample_rate = 0;
    long long m_frames = 0;
    sf::Time m_duration;
    bool m_loop = false;
    bool m_streaming = false;        // the thread refills this track
    unsigned int m_buffers[3] = {};  // 0 until made, with a device only
    long long m_next_frame = 0;      // the frame of the file the next buffer starts with
    long long m_queue_start = 0;     // the track's frame the first buffer in the queue starts with
    std::deque<long long> m_queued;  // the frames in each buffer of the queue, first to last
    std::vector<short> m_scratch;    // a buffer's samples on their way from the file
};

}  // namespace df::priv
