/*
 * Chooses display and audio backends from what the linked platform offers, and adds a headless
 * display that does not depend on the platform.
 */
#include "df/Platform.h"

#include "SilentAudio.h"
#include "df/HeadlessBackend.h"

namespace df {

namespace {

std::unique_ptr<Backend> makeHeadless() { return std::make_unique<HeadlessBackend>(); }

const DisplayKind HEADLESS{"headless", &makeHeadless};

}  // namespace

const DisplayKind* findDisplayKind(const std::string& name) {
    // Compared first, so a platform's own kind of the same name would not be reached.
    if (name == HEADLESS.name) return &HEADLESS;
    for (const DisplayKind& kind : linkedPlatform().displays) {
        if (name == kind.name) return &kind;
    }
    return nullptr;
}

std::unique_ptr<AudioBackend> makeAudioFor(const DisplayKind* kind) {
    // The display kind's own audio wins, then the platform's, then the silent one.
    if (kind && kind->make_audio) return kind->make_audio();
    const Platform& platform = linkedPlatform();
    return platform.make_audio ? platform.make_audio() : makeSilentAudio();
}

std::string displayKindNames() {
    std::string names;
    for (const DisplayKind& kind : linkedPlatform().displays) names += std::string(kind.name) + ", ";
    return names + HEADLESS.name;
}

}  // namespace df
