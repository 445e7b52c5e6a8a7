#pragma once

#include <cstdio>
#include <string>

#include <SFML/Audio/InputSoundFile.hpp>

namespace df::priv {

/// The samples of a music's file, read as it plays. A 16-bit PCM wave file, as the game's tracks
/// are, is read in blocks straight from the file; any other kind SFML reads goes through SFML's
/// decoder, whose wave reader takes one sample a call (a few hundred microseconds a second of
/// music, where a block read takes a few).
class TrackFile {
public:
    TrackFile() = default;
    ~TrackFile();
    TrackFile(const TrackFile&) = delete;
    TrackFile& operator=(const TrackFile&) = delete;

    /// Opens the file; false (and SFML logs why) when SFML cannot read it.
    bool open(const std::string& path);

    unsigned int getChannelCount() const { return m_decoder.getChannelCount(); }
    unsigned int getSampleRate() const { return m_decoder.getSampleRate(); }
    /// The samples of every channel, as the file's header gives them.
    unsigned long long getSampleCount() const { return m_decoder.getSampleCount(); }

    /// Whether the samples are read straight from the file (a 16-bit PCM wave file), not decoded.
    bool isReadDirectly() const { return m_wave != nullptr; }

    /// Moves to sample `sample` (of every channel, so a multiple of the channel count).
    void seek(unsigned long long sample);
    /// Reads up to `count` samples into `samples`; the number read, 0 at the end of the file.
    unsigned long long read(short* samples, unsigned long long count);

private:
    // Finds the samples of a 16-bit PCM wave file that agrees with what SFML read of it.
    bool openWave(const std::string& path);

    sf::InputSoundFile m_decoder;
    std::FILE* m_wave = nullptr;         // the file itself, when it is a 16-bit PCM wave file
    long m_data_start = 0;               // where its samples start
    unsigned long long m_wave_next = 0;  // the sample the next read starts with
};

}  // namespace df::priv
