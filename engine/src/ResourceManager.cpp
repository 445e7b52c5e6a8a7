#include "df/ResourceManager.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "AudioLimits.h"
#include "FileText.h"
#include "df/DisplayManager.h"
#include "df/LogManager.h"
#include "df/Music.h"
#include "df/Platform.h"
#include "df/Sound.h"
#include "df/Sprite.h"

namespace df {

namespace {

// The resource manager's lines name the operation, as its warnings for an unknown label do.
const char* const LOAD_SPRITE = "RM::loadSprite()";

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
bool mayLoad(bool started, bool label_taken, const char* component, const char* kind, const std::string& file,
             const std::string& label) {
    LogManager& log = LogManager::getInstance();
    if (!started) {
        log.writeFrom(component, "Error! ResourceManager not started; '%s' not loaded", file.c_str());
        return false;
    }
    if (label_taken) {
        log.writeFrom(component, "Error! %s label '%s' already in use; '%s' not loaded", kind, label.c_str(),
                      file.c_str());
        return false;
    }
    return true;
}

// What keeps the file at `path` from being read at all; the platform then decodes what is there.
// A file of more than `max_bytes` (a sparse one takes no room on disk) would hold the first frame
// for as long as it takes to read.
Result checkFileThere(const std::string& path, std::uintmax_t max_bytes, const char* noun) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return Result::failure("no such file");
    // A directory in its place would open as a stream that never ends.
    if (!isRegularFile(path)) return Result::failure("not a file");
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > max_bytes) {
        return Result::failure(std::to_string(size) + " bytes, more than the " + std::to_string(max_bytes) + " a " +
                               noun + " file may be");
    }
    return Result::success();
}

// Sounds and musics load alike: check, let the platform open the file, keep it under its label.
template <typename Resource, typename Opened>
int loadAudio(std::vector<std::unique_ptr<Resource>>& resources, bool started, const std::string& file,
              const std::string& label, const char* component, const char* kind, const char* noun,
              std::uintmax_t max_bytes, const std::function<Result(std::unique_ptr<Opened>&)>& open) {
    if (!mayLoad(started, findByLabel(resources, label) != nullptr, component, kind, file, label)) return -1;
    std::unique_ptr<Opened> opened;
    Result result = checkFileThere(file, max_bytes, noun);
    if (result) result = open(opened);
    if (!result) {
        LogManager::getInstance().writeFrom(component, "Error! Cannot load %s file '%s': %s", noun, file.c_str(),
                                            result.reason().c_str());
        return -1;
    }
    resources.push_back(std::make_unique<Resource>(label, std::move(opened)));
    return 0;
}

}  // namespace

ResourceManager::ResourceManager() : Manager("ResourceManager") {}

ResourceManager& ResourceManager::getInstance() {
    static ResourceManager instance;
    return instance;
}

int ResourceManager::startUp() {
    // The display is started first: its kind says whose audio plays.
    m_audio = makeAudioFor(DisplayManager::getInstance().getDisplayKind());
    setStarted(true);
    return 0;
}

void ResourceManager::shutDown() {
    // Musics and sounds stop as they are destroyed.
    m_musics.clear();
    m_sounds.clear();
    m_sprites.clear();
    // Every sound and music is gone: the platform's audio may go too.
    m_audio.reset();
    setStarted(false);
}

int ResourceManager::loadSprite(const std::string& file, const std::string& label) {
    if (!mayLoad(isStarted(), findSprite(m_sprites, label) != nullptr, LOAD_SPRITE, "Sprite", file, label)) {
        return -1;
    }
    LogManager& log = LogManager::getInstance();
    // A huge file (a sparse one takes no room on disk) is not read at all.
    std::error_code size_error;
    const std::uintmax_t size = std::filesystem::file_size(file, size_error);
    if (!size_error && isRegularFile(file) && size > static_cast<std::uintmax_t>(MAX_SPRITE_FILE_BYTES)) {
        log.writeFrom(LOAD_SPRITE, "Error! Sprite file '%s' is %ju bytes, more than the %lld a sprite file may be",
                      file.c_str(), size, MAX_SPRITE_FILE_BYTES);
        return -1;
    }
    std::string text;
    if (!readRegularFile(file, text)) {
        log.writeFrom(LOAD_SPRITE, "Error! Cannot open sprite file '%s'", file.c_str());
        return -1;
    }
    auto sprite = std::make_unique<Sprite>();
    const Result parsed = parseSprite(text, *sprite);
    if (!parsed) {
        log.writeFrom(LOAD_SPRITE, "Error! Sprite file '%s' %s", file.c_str(), parsed.reason().c_str());
        return -1;
    }
    sprite->label = label;
    m_sprites.push_back(std::move(sprite));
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
    return loadAudio<Sound, SoundClip>(
        m_sounds, isStarted(), file, label, "RM::loadSound()", "Sound", "sound", MAX_SOUND_BYTES,
        [this, &file](std::unique_ptr<SoundClip>& clip) { return m_audio->loadSound(file, Sound::VOICES, clip); });
}

Sound* ResourceManager::getSound(const std::string& label) {
    Sound* sound = findByLabel(m_sounds, label);
    if (!sound) LogManager::getInstance().writeFrom("RM::getSound()", "Warning! Sound '%s' not found.", label.c_str());
    return sound;
}

int ResourceManager::loadMusic(const std::string& file, const std::string& label) {
    return loadAudio<Music, MusicStream>(
        m_musics, isStarted(), file, label, "RM::loadMusic()", "Music", "music", MAX_MUSIC_BYTES,
        [this, &file](std::unique_ptr<MusicStream>& stream) { return m_audio->openMusic(file, stream); });
}

Music* ResourceManager::getMusic(const std::string& label) {
    Music* music = findByLabel(m_musics, label);
    if (!music) LogManager::getInstance().writeFrom("RM::getMusic()", "Warning! Music '%s' not found.", label.c_str());
    return music;
}

}  // namespace df
