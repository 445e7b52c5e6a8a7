#include "WebAudio.h"

#include <SFML/Audio/Music.hpp>

#include <algorithm>

#include "PageCalls.h"
#include "WavFile.h"

namespace sf {

void SoundSource::setVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 100.0f);
    delvix_audio_volume(m_player, m_volume);
}

}  // namespace sf

namespace df::priv {

namespace {

/// A file's buffer in the page: the page's own when it decodes the file, else the WAV's samples
/// handed to it. Its handle, or the reason the file cannot be read.
Result loadBuffer(const std::string& path, bool music, int& buffer) {
    char reason[160] = "";
    const int held = delvix_audio_held(path.c_str(), music ? 1 : 0, reason, sizeof reason);
    if (held > 0) {
        buffer = held;
        return Result::success();
    }
    if (held < 0) return Result::failure(reason);
    WavFile file;
    const std::string fault = file.load(path);
    if (!fault.empty()) return Result::failure(fault);
    buffer = delvix_audio_buffer(path.c_str(), file.samples.data(), static_cast<int>(file.samples.size()),
                                 file.channels, file.sample_rate);
    return Result::success();
}

// The page keeps the voices: each play starts one, as many at once as the sound was loaded with.
class WebSoundClip : public SoundClip {
public:
    WebSoundClip(int buffer, int voices) : m_buffer(buffer), m_voices(voices) {}
    void play(bool loop) override { delvix_audio_voice(m_buffer, m_voices, loop ? 1 : 0); }
    void stop() override { delvix_audio_silence(m_buffer); }

private:
    int m_buffer;
    int m_voices;
};

class WebMusicStream : public MusicStream {
public:
    explicit WebMusicStream(int buffer) : m_music(delvix_audio_player(buffer)) {}
    ~WebMusicStream() override { delvix_audio_stop(m_music.getPlayer()); }
    void play(bool loop) override { delvix_audio_play(m_music.getPlayer(), loop ? 1 : 0); }
    void stop() override { delvix_audio_stop(m_music.getPlayer()); }
    void pause() override { delvix_audio_pause(m_music.getPlayer()); }
    sf::SoundSource* getMusic() override { return &m_music; }

private:
    sf::SoundSource m_music;
};

class WebAudio : public AudioBackend {
public:
    Result loadSound(const std::string& path, int voices, std::unique_ptr<SoundClip>& clip) override {
        int buffer = 0;
        Result result = loadBuffer(path, false, buffer);
        if (result) clip = std::make_unique<WebSoundClip>(buffer, voices);
        return result;
    }

    Result openMusic(const std::string& path, std::unique_ptr<MusicStream>& stream) override {
        int buffer = 0;
        Result result = loadBuffer(path, true, buffer);
        if (result) stream = std::make_unique<WebMusicStream>(buffer);
        return result;
    }
};

}  // namespace

std::unique_ptr<AudioBackend> makeWebAudio() { return std::make_unique<WebAudio>(); }

}  // namespace df::priv
