#pragma once

#include <memory>
#include <string>

namespace sf {
class Music;
}

namespace df {

/// A long piece streamed from its file.
class Music {
public:
    Music();
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    /// Opens the file for streaming. Returns 0, or -1 when it cannot be read as audio.
    int loadMusic(const std::string& file);
    void setLabel(const std::string& label) { m_label = label; }
    std::string getLabel() const { return m_label; }

    /// Starts the stream; with `loop` it starts again from the beginning, seamlessly, when it ends.
    void play(bool loop = true);
    void stop();
    void pause();

    /// The underlying stream (its volume is set with sf::SoundSource::setVolume).
    sf::Music* getMusic() const { return m_music.get(); }

private:
    std::string m_label;
    std::unique_ptr<sf::Music> m_music;
};

}  // namespace df
