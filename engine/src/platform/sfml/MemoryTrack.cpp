#include "platform/sfml/MemoryTrack.h"

#include <algorithm>
#include <vector>

#include <AL/al.h>
#include <SFML/Audio/InputSoundFile.hpp>

#include "platform/sfml/AudioDevice.h"

namespace df::priv {

namespace {

// Every track alive, so that one starting can join those playing. One thread plays them all.
// The list outlives every track: one still held when the program exits (by a manager never shut
// down) takes itself off it after the list's own static would have gone.
std::vector<MemoryTrack*>& liveTracks() {
    static auto* tracks = new std::vector<MemoryTrack*>();
    return *tracks;
}

}  // namespace

MemoryTrack::MemoryTrack() { liveTracks().push_back(this); }

MemoryTrack::~MemoryTrack() {
    std::vector<MemoryTrack*>& tracks = liveTracks();
    tracks.erase(std::remove(tracks.begin(), tracks.end(), this), tracks.end());
    if (m_buffer != 0) {
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);
        alDeleteBuffers(1, &m_buffer);
    }
}

bool MemoryTrack::loadFromFile(const std::string& path) {
    sf::InputSoundFile file;
    if (!file.openFromFile(path)) return false;
    const unsigned int channels = file.getChannelCount();
    if (channels != 1 && channels != 2) return false;
    std::vector<sf::Int16> samples(static_cast<size_t>(file.getSampleCount()));
    samples.resize(static_cast<size_t>(file.read(samples.data(), samples.size())));
    m_sample_rate = file.getSampleRate();
    m_frames = static_cast<long long>(samples.size() / channels);
    m_duration = sf::seconds(m_sample_rate ? static_cast<float>(m_frames) / static_cast<float>(m_sample_rate) : 0.f);
    if (isAudioDeviceMissing()) return true;
    alGenBuffers(1, &m_buffer);
    alBufferData(m_buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(sf::Int16)), static_cast<ALsizei>(m_sample_rate));
    alSourcei(m_source, AL_BUFFER, static_cast<ALint>(m_buffer));
    return alGetError() == AL_NO_ERROR;
}

void MemoryTrack::play() {
    if (m_buffer == 0) return;
    if (getStatus() == Paused) {
        alSourcePlay(m_source);
        return;
    }
    const MemoryTrack* leader = nullptr;
    for (const MemoryTrack* other : liveTracks())
        if (other != this && other->m_buffer != 0 && other->getStatus() == Playing) leader = other;
    if (!leader) {
        alSourcePlay(m_source);
        return;
    }
    // Those playing are held while this track is put at their place, then all start again in
    // one call, which OpenAL carries out in one mix. Held, a track loses no sample: at worst it
    // starts its next sample one mix later.
    std::vector<ALuint> together{m_source};
    for (const MemoryTrack* other : liveTracks()) {
        if (other == this || other->m_buffer == 0 || other->getStatus() != Playing) continue;
        alSourcePause(other->m_source);
        together.push_back(other->m_source);
    }
    if (m_frames > 0 && leader->m_sample_rate > 0) {
        ALint offset = 0;
        alGetSourcei(leader->m_source, AL_SAMPLE_OFFSET, &offset);
        const long long mine = static_cast<long long>(offset) * m_sample_rate / leader->m_sample_rate;
        alSourcei(m_source, AL_SAMPLE_OFFSET, static_cast<ALint>(mine % m_frames));
    }
    alSourcePlayv(static_cast<ALsizei>(together.size()), together.data());
}

void MemoryTrack::pause() {
    if (m_buffer != 0) alSourcePause(m_source);
}

void MemoryTrack::stop() {
    if (m_buffer != 0) alSourceStop(m_source);
}

void MemoryTrack::setLoop(bool loop) { alSourcei(m_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); }

bool MemoryTrack::getLoop() const {
    ALint loop = AL_FALSE;
    alGetSourcei(m_source, AL_LOOPING, &loop);
    return loop != AL_FALSE;
}

sf::Time MemoryTrack::getPlayingOffset() const {
    if (m_sample_rate == 0) return sf::Time::Zero;
    ALint offset = 0;
    alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
    return sf::seconds(static_cast<float>(offset) / static_cast<float>(m_sample_rate));
}

}  // namespace df::priv
