#pragma once

#include <memory>
#include <string>
#include <vector>

#include "df/AudioBackend.h"
#include "df/Manager.h"

namespace df {

struct Sprite;
class Sound;
class Music;

/// Sprites, sounds and musics, each loaded once under a label. A load returns 0, or -1 having
/// logged one line naming the file and the reason; a second load under a label already in use is
/// refused with a log line.
class ResourceManager : public Manager {
public:
    static ResourceManager& getInstance();

    /// Makes the platform's audio (see Platform.h), through which every sound and music loads.
    int startUp() override;
    /// Unloads everything.
    void shutDown() override;

    int loadSprite(const std::string& file, const std::string& label);
    /// Forgets the sprite; objects that show it must have been given another one first.
    int unloadSprite(const std::string& label);
    /// The sprite with the label, or nullptr.
    const Sprite* getSprite(const std::string& label) const;

    int loadSound(const std::string& file, const std::string& label);
    /// The sound with the label, or nullptr with the log line
    /// "RM::getSound(): Warning! Sound '<label>' not found."
    Sound* getSound(const std::string& label);

    int loadMusic(const std::string& file, const std::string& label);
    /// The music with the label, or nullptr with the log line
    /// "RM::getMusic(): Warning! Music '<label>' not found."
    Music* getMusic(const std::string& label);

private:
    ResourceManager();
    std::unique_ptr<AudioBackend> m_audio;  // declared first: it outlives every sound and music it loaded
    std::vector<std::unique_ptr<Sprite>> m_sprites;
    std::vector<std::unique_ptr<Sound>> m_sounds;
    std::vector<std::unique_ptr<Music>> m_musics;
};

}  // namespace df
