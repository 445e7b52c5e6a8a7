#pragma once

#include <memory>

#include "df/AudioBackend.h"
#include "platform/sfml/StreamedTrack.h"

namespace df::priv {

/// A music streamed from its file (see StreamedTrack). getMusic() hands the game the track, an SFML
/// sound source.
class SfmlMusic : public MusicStream {
public:
    explicit SfmlMusic(std::unique_ptr<StreamedTrack> track);

    void play(bool loop) override;
    void stop() override;
    void pause() override;
    sf::SoundSource* getMusic() override { return m_track.get(); }

private:
    std::unique_ptr<StreamedTrack> m_track;
};

}  // namespace df::priv
