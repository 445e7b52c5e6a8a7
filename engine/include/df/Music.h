#pragma once

#include <memory>
#include <string>

#include "df/AudioBackend.h"

namespace df {

/// A long piece streamed from its file, loaded through the resource manager.
class Music {
public:
    /// A music that plays `stream`, the platform's stream of its file.
    Music(std::string label, std::unique_ptr<MusicStream> stream);
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    std::string getLabel() const { return m_label; }

    /// Starts the stream; with `loop` it starts again from the beginning, seamlessly, when it ends.
    void play(bool loop = true);
    void stop();
    void pause();

    /// The platform's player of it (its volume is set with sf::SoundSource::setVolume); nullptr when
    /// the platform has no stream to give.
    sf::SoundSource* getMusic() const { return m_stream->getMusic(); }

private:
    std::string m_label;
    std::unique_ptr<MusicStream> m_stream;
};

}  // namespace df
