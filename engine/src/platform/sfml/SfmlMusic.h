#pragma once

#include <memory>

#include "df/AudioBackend.h"
#include "platform/sfml/MemoryTrack.h"

namespace df::priv {

/// A music played from memory (see MemoryTrack). getMusic() hands the game the track, an SFML
/// sound source.
class SfmlMusic : public MusicStream {
public:
    explicit SfmlMusic(std::unique_ptr<MemoryTrack> track);

    void play(bool loop) override;
    void stop() override;
    void pause() override;
    sf::SoundSource* getMusic() override { return m_track.get(); }

private:
    std::unique_ptr<MemoryTrack> m_track;
};

}  // namespace df::priv
