#include "df/ResourceManager.h"

#include <algorithm>

#include "FileText.h"
#include "df/LogManager.h"
#include "df/Music.h"
#include "df/Sound.h"
#include "df/Sprite.h"
#include "platform/sfml/AudioFile.h"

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

// Sounds and musics load alike: check, open the file, keep it under its label.
template <typename Resource>
int loadAudio(std::vector<std::unique_ptr<Resource>>& resources, int (Resource::*open)(const std::string&),
              bool started, const std::string& file, const std::string& label, const char* caller, const char* kind,
              const char* noun) {
    if (!mayLoad(started, findByLabel(resources, label) != nullptr, caller, kind, file, label)) return -1;
    const std::string fault = findAudioFileFault(file);
    if (!fault.empty()) {
        LogManager::getInstance().writeLog("RM::%s(): Error! Cannot load %s file '%s': %s", caller, noun, file.c_str(),
                                           fault.c_str());
        return -1;
    }
    auto resource = std::make_unique<Resource>();
    if (((*resource).*open)(file) != 0) {
        LogManager::getInstance().writeLog("RM::%s(): Error! Cannot load %s file '%s'", caller, noun, file.c_str());
        return -1;
    }
    resource->setLabel(label);
    resources.push_back(std::move(resource));
    return 0;
}

}  // namespace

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
    std::string text;
    if (!readRegularFile(file, text)) {
        log.writeLog("RM::loadSprite(): Error! Cannot open sprite file '%s'", file.c_str());
        return -1;
    }
    SpriteParseResult parsed = parseSprite(text);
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
    return loadAudio(m_sounds, &Sound::loadSound, isStarted(), file, label, "loadSound", "Sound", "sound");
}

Sound* ResourceManager::getSound(const std::string& label) {
    Sound* sound = findByLabel(m_sounds, label);
    if (!sound) LogManager::getInstance().writeLog("RM::getSound(): Warning! Sound '%s' not found.", label.c_str());
    return sound;
}

int ResourceManager::loadMusic(const std::string& file, const std::string& label) {
    return loadAudio(m_musics, &Music::loadMusic, isStarted(), file, label, "loadMusic", "Music", "music");
}

Music* ResourceManager::getMusic(const std::string& label) {
    Music* music = findByLabel(m_musics, label);
    if (!music) LogManager::getInstance().writeLog("RM::getMusic(): Warning! Music '%s' not found.", label.c_str());
    return music;
}

}  // namespace df
