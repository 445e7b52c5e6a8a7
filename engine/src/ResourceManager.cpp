#include "df/ResourceManager.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "df/LogManager.h"
#include "df/Music.h"
#include "df/Sound.h"
#include "df/Sprite.h"

namespace df {

namespace {

template <typename Resource>
Resource* findByLabel(const std::vector<std::unique_ptr<Resource>>& resources, const std::string& label) {
    for (const auto& resource : resources) {
        if (resource->getLabel() == label) return resource.get();
    }
    return nullptr;
}

// Sprites keep their label as a plain field.
const Sprite* findSprite(const std::vector<std::unique_ptr<Sprite>>& sprites, const std::string& label) {
    for (const auto& sprite : sprites) {
        if (sprite->label == label) return sprite.get();
    }
    return nullptr;
}

// Shared checks of every load: the manager is running and the label is free.
bool mayLoad(bool started, bool label_taken, const char* caller, const char* kind, const std::string& file,
             const std::string& label) {
    LogManager& log = LogManager::getInstance();
    if (!started) {
        log.writeLog("RM::%s(): Error! ResourceManager not started; '%s' not loaded", caller, file.c_str());
        return false;
    }
    if (label_taken) {
        log.writeLog("RM::%s(): Error! %s label '%s' already in use; '%s' not loaded", caller, kind, label.c_str(),
                     file.c_str());
        return false;
    }
    return true;
}

} // namespace

ResourceManager::ResourceManager() : Manager("ResourceManager") {}

ResourceManager& ResourceManager::getInstance() {
    static ResourceManager instance;
    return instance;
}

int ResourceManager::startUp() {
    setStarted(true);
    return 0;
}

void ResourceManager::shutDown() {
    // Musics and sounds stop as they are destroyed.
    m_musics.clear();
    m_sounds.clear();
    m_sprites.clear();
    setStarted(false);
}

int ResourceManager::loadSprite(const std::string& file, const std::string& label) {
    if (!mayLoad(isStarted(), findSprite(m_sprites, label) != nullptr, "loadSprite", "Sprite", file, label)) {
        return -1;
    }
    LogManager& log = LogManager::getInstance();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log.writeLog("RM::loadSprite(): Error! Cannot open sprite file '%s'", file.c_str());
        return -1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    SpriteParseResult parsed = parseSprite(text.str());
    if (!parsed.ok) {
        log.writeLog("RM::loadSprite(): Error! Sprite file '%s' line %d: %s", file.c_str(), parsed.error_line,
                     parsed.error.c_str());
        return -1;
    }
    parsed.sprite.label = label;
    m_sprites.push_back(std::make_unique<Sprite>(std::move(parsed.sprite)));
    return 0;
}

int ResourceManager::unloadSprite(const std::string& label) {
    auto found = std::find_if(m_sprites.begin(), m_sprites.end(),
                              [&label](const std::unique_ptr<Sprite>& sprite) { return sprite->label == label; });
    if (found == m_sprites.end()) return -1;
    m_sprites.erase(found);
    return 0;
}

const Sprite* ResourceManager::getSprite(const std::string& label) const { return findSprite(m_sprites, label); }

int ResourceManager::loadSound(const std::string& file, const std::string& label) {
    if (!mayLoad(isStarted(), findByLabel(m_sounds, label) != nullptr, "loadSound", "Sound", file, label)) {
        return -1;
    }
    auto sound = std::make_unique<Sound>();
    if (sound->loadSound(file) != 0) {
        LogManager::getInstance().writeLog("RM::loadSound(): Error! Cannot load sound file '%s'", file.c_str());
        return -1;
    }
    sound->setLabel(label);
    m_sounds.push_back(std::move(sound));
    return 0;
}

Sound* ResourceManager::getSound(const std::string& label) {
    Sound* sound = findByLabel(m_sounds, label);
    if (!sound) LogManager::getInstance().writeLog("RM::getSound(): Warning! Sound '%s' not found.", label.c_str());
    return sound;
}

int ResourceManager::loadMusic(const std::string& file, const std::string& label) {
    if (!mayLoad(isStarted(), findByLabel(m_musics, label) != nullptr, "loadMusic", "Music", file, label)) {
        return -1;
    }
    auto music = std::make_unique<Music>();
    if (music->loadMusic(file) != 0) {
        LogManager::getInstance().writeLog("RM::loadMusic(): Error! Cannot load music file '%s'", file.c_str());
        return -1;
    }
    music->setLabel(label);
    m_musics.push_back(std::move(music));
    return 0;
}

Music* ResourceManager::getMusic(const std::string& label) {
    Music* music = findByLabel(m_musics, label);
    if (!music) LogManager::getInstance().writeLog("RM::getMusic(): Warning! Music '%s' not found.", label.c_str());
    return music;
}

} // namespace df
