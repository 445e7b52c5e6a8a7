/*
 * An audio backend whose clips and streams ignore every playback call. Loading disregards its
 * arguments, opens no file and always succeeds with a new object owned by the caller, so a caller
 * can play or stop the result without checking for null.
 */
#include "SilentAudio.h"

namespace df {

namespace {

class SilentClip : public SoundClip {
public:
    void play(bool) override {}
    void stop() override {}
};

class SilentStream : public MusicStream {
public:
    void play(bool) override {}
    void stop() override {}
    void pause() override {}
    sf::SoundSource* getMusic() override { return nullptr; }
};

class SilentAudio : public AudioBackend {
public:
    Result loadSound(const std::string&, int, std::unique_ptr<SoundClip>& clip) override {
        clip = std::make_unique<SilentClip>();
        return Result::success();
    }
    Result openMusic(const std::string&, std::unique_ptr<MusicStream>& stream) override {
        stream = std::make_unique<SilentStream>();
        return Result::success();
    }
};

}  // namespace

std::unique_ptr<AudioBackend> makeSilentAudio() { return std::make_unique<SilentAudio>(); }

}  // namespace df
