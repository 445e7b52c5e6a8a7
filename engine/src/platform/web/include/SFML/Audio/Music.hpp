#pragma once

// The web build has no SFML. The game sets a music's volume through sf::SoundSource, declared in
// the header SFML's music comes in, so the browser's platform offers that one call under that
// name, on a music of the page's Web Audio.

namespace sf {

/// A music of the page, as far as the game uses one.
class SoundSource {
public:
    /// The page's player of the music (its handle).
    explicit SoundSource(int player) : m_player(player) {}

    /// 0 (silent) to 100 (full), as SFML counts it; out-of-range volumes are clamped.
    void setVolume(float volume);
    float getVolume() const { return m_volume; }

    int getPlayer() const { return m_player; }

private:
    int m_player = 0;
    float m_volume = 100.0f;
};

}  // namespace sf
