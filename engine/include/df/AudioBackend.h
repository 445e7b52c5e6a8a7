#pragma once

#include <memory>
#include <string>

#include "df/Result.h"

// The type through which the game sets a music's volume (sf::SoundSource::setVolume). Only named
// here: the SFML platform hands back an SFML sound source of its own, a platform without SFML a
// type of its own under this name that offers setVolume.
namespace sf {
class SoundSource;
}

namespace df {

/// A short sound held in memory by the platform, with a fixed number of voices so plays overlap.
class SoundClip {
public:
    virtual ~SoundClip() = default;
    /// Plays from the start (once, or looped) on a voice that is free; when every voice is busy
    /// the one that started longest ago gives way.
    virtual void play(bool loop) = 0;
    /// Stops every voice.
    virtual void stop() = 0;
};

/// A long piece played by the platform from its file, looped for as long as the game runs.
class MusicStream {
public:
    virtual ~MusicStream() = default;
    /// Starts the stream (or resumes a paused one); with `loop` it starts again from the
    /// beginning, seamlessly, whenever it ends.
    virtual void play(bool loop) = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    /// The stream as the game sets its volume on it; nullptr when the platform has none to give
    /// (the silent platform), which the game treats as a music it cannot play.
    virtual sf::SoundSource* getMusic() = 0;
};

/// The seam between the engine and the platform's sound: the resource manager loads every sound
/// and music through the one the platform makes (see Platform.h). The file has been checked to
/// exist and to be a regular file; the backend decodes it.
///
/// Without an audio device a backend still loads (so the same files give the same log lines) and
/// plays nothing; it says so once in the log.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Loads the sound at `path` with `voices` voices (at least one). On failure `clip` is left
    /// empty and the reason says what is wrong with the file ("not a sound file SFML can read").
    virtual Result loadSound(const std::string& path, int voices, std::unique_ptr<SoundClip>& clip) = 0;
    /// Opens the music at `path` for playing; on failure `stream` is left empty.
    virtual Result openMusic(const std::string& path, std::unique_ptr<MusicStream>& stream) = 0;
};

}  // namespace df
