#include "platform/sfml/StreamedTrack.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <AL/al.h>

#include "platform/sfml/AudioDevice.h"

namespace df::priv {

namespace {

// Each buffer holds a second and the thread wakes every half second: a machine so busy that it
// keeps the thread from running for two seconds still leaves the mixer music.
constexpr double BUFFER_SECONDS = 1.0;
constexpr auto REFILL_PERIOD = std::chrono::milliseconds(500);

/// Every track that can play, and the one thread that refills those playing. The thread runs
/// while any such track lives, and sleeps without waking while none plays.
class TrackStreamer {
public:
    // Outlives every track: one still held when the program exits (by a manager never shut down)
    // takes itself off the list after a static's destructor would have run.
    static TrackStreamer& get() {
        static auto* streamer = new TrackStreamer();
        return *streamer;
    }

    std::mutex& lock() { return m_lock; }
    const std::vector<StreamedTrack*>& tracks() const { return m_tracks; }

    void add(StreamedTrack* track) {
        const std::lock_guard<std::mutex> held(m_lock);
        m_tracks.push_back(track);
        if (!m_thread.joinable()) {
            m_finishing = false;
            m_thread = std::thread([this] { refillWhilePlaying(); });
        }
    }

    /// Takes the track off the list; the last one to go ends the thread.
    void remove(StreamedTrack* track) {
        {
            const std::lock_guard<std::mutex> held(m_lock);
            m_tracks.erase(std::remove(m_tracks.begin(), m_tracks.end(), track), m_tracks.end());
            if (!m_tracks.empty()) return;
            m_finishing = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }

    /// A track started: the thread sleeps a refill period no longer, or starts counting them.
    void wake() { m_wake.notify_all(); }

private:
    void refillWhilePlaying() {
        std::unique_lock<std::mutex> held(m_lock);
        while (!m_finishing) {
            bool any_playing = false;
            for (StreamedTrack* track : m_tracks) any_playing = track->refill() || any_playing;
            if (any_playing) {
                m_wake.wait_for(held, REFILL_PERIOD);
            } else {
                m_wake.wait(held);
            }
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::vector<StreamedTrack*> m_tracks;
    std::thread m_thread;
    bool m_finishing = false;
};

}  // namespace

StreamedTrack::StreamedTrack() = default;

StreamedTrack::~StreamedTrack() {
    if (m_buffers[0] == 0) return;
    TrackStreamer::get().remove(this);
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    alDeleteBuffers(static_cast<ALsizei>(std::size(m_buffers)), m_buffers);
}

bool StreamedTrack::loadFromFile(const std::string& path) {
    if (!m_file.open(path)) return false;
    const unsigned int channels = m_file.getChannelCount();
    if (channels != 1 && channels != 2) return false;
    m_channels = channels;
    m_sample_rate = m_file.getSampleRate();
    m_frames = static_cast<long long>(m_file.getSampleCount() / channels);
    m_duration = sf::seconds(m_sample_rate ? static_cast<float>(m_frames) / static_cast<float>(m_sample_rate) : 0.f);
    if (isAudioDeviceMissing()) return true;
    alGenBuffers(static_cast<ALsizei>(std::size(m_buffers)), m_buffers);
    if (alGetError() != AL_NO_ERROR) {
        std::fill(std::begin(m_buffers), std::end(m_buffers), 0u);
        return false;
    }
    TrackStreamer::get().add(this);
    return true;
}

long long StreamedTrack::playedFrames() const {
    ALint offset = 0;
    alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the first buffer still in the queue, played or not.
    return m_queue_start + offset;
}

bool StreamedTrack::fillBuffer(unsigned int buffer, long long& frames_filled) {
    const size_t buffer_frames = std::max<size_t>(1, static_cast<size_t>(BUFFER_SECONDS * m_sample_rate));
    std::vector<short>& samples = m_scratch;
    samples.resize(buffer_frames * m_channels);
    size_t filled = 0;
    while (filled < samples.size() && m_frames > 0) {
        if (m_next_frame >= m_frames) {
            if (!m_loop) break;
            // Looped, the first sample follows the last in the same buffer: no gap.
            m_file.seek(0);
            m_next_frame = 0;
        }
        const unsigned long long got = m_file.read(samples.data() + filled, samples.size() - filled);
        // A file that ends before its header said it would (changed since it was opened) ends there.
        if (got == 0) m_frames = m_next_frame;
        filled += static_cast<size_t>(got);
        m_next_frame += static_cast<long long>(got / m_channels);
    }
    frames_filled = static_cast<long long>(filled / m_channels);
    if (frames_filled == 0) return false;
    alBufferData(buffer, m_channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(frames_filled * m_channels * sizeof(short)), static_cast<ALsizei>(m_sample_rate));
    return true;
}

void StreamedTrack::queue(unsigned int buffer) {
    long long frames = 0;
    if (!fillBuffer(buffer, frames)) return;
    alSourceQueueBuffers(m_source, 1, &buffer);
    m_queued.push_back(frames);
}

void StreamedTrack::restartAt(long long frame) {
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    m_queued.clear();
    m_queue_start = frame;
    m_next_frame = m_frames > 0 ? frame % m_frames : 0;
    m_file.seek(static_cast<unsigned long long>(m_next_frame) * m_channels);
    for (unsigned int buffer : m_buffers) queue(buffer);
}

bool StreamedTrack::refill() {
    if (!m_streaming) return false;
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !m_queued.empty(); --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        m_queue_start += m_queued.front();
        m_queued.pop_front();
        queue(buffer);
    }
    if (m_queued.empty()) {
        // An unlooped track has played its last buffer; its source has stopped by itself.
        m_streaming = false;
        return false;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    // The mixer ran dry (the machine kept this thread from running for a second): play on.
    if (state == AL_STOPPED) alSourcePlay(m_source);
    return true;
}

void StreamedTrack::play() {
    if (m_buffers[0] == 0) return;
    TrackStreamer& streamer = TrackStreamer::get();
    {
        const std::lock_guard<std::mutex> held(streamer.lock());
        if (getStatus() == Paused) {
            alSourcePlay(m_source);
            return;
        }
        // Those playing are held while this track is put at their place, then all start again in
        // one call, which OpenAL carries out in one mix. Held, a track loses no sample: at worst
        // it starts its next sample one mix later.
        std::vector<ALuint> together{m_source};
        const StreamedTrack* leader = nullptr;
        for (const StreamedTrack* other : streamer.tracks()) {
            if (other == this || other->getStatus() != Playing) continue;
            alSourcePause(other->m_source);
            together.push_back(other->m_source);
            leader = other;
        }
        long long start = 0;
        if (leader && leader->m_sample_rate > 0) start = leader->playedFrames() * m_sample_rate / leader->m_sample_rate;
        restartAt(start);
        m_streaming = !m_queued.empty();
        alSourcePlayv(static_cast<ALsizei>(together.size()), together.data());
    }
    streamer.wake();
}

void StreamedTrack::pause() {
    if (m_buffers[0] == 0) return;
    const std::lock_guard<std::mutex> held(TrackStreamer::get().lock());
    alSourcePause(m_source);
}

void StreamedTrack::stop() {
    if (m_buffers[0] == 0) return;
    const std::lock_guard<std::mutex> held(TrackStreamer::get().lock());
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    m_queued.clear();
    m_streaming = false;
    m_queue_start = 0;
    m_next_frame = 0;
}

void StreamedTrack::setLoop(bool loop) {
    // The source itself never loops: it would go round the few buffers queued, not the file.
    const std::lock_guard<std::mutex> held(TrackStreamer::get().lock());
    m_loop = loop;
}

bool StreamedTrack::getLoop() const { return m_loop; }

sf::Time StreamedTrack::getPlayingOffset() const {
    if (m_sample_rate == 0 || m_buffers[0] == 0) return sf::Time::Zero;
    const std::lock_guard<std::mutex> held(TrackStreamer::get().lock());
    long long frame = playedFrames();
    if (m_frames > 0) frame %= m_frames;
    return sf::seconds(static_cast<float>(frame) / static_cast<float>(m_sample_rate));
}

}  // namespace df::priv
