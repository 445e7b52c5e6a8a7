#include "platform/sfml/AudioDevice.h"

#include "platform/sfml/SfmlErrorLog.h"

#include <SFML/Audio/SoundBuffer.hpp>

#include <dlfcn.h>

#include <cstdlib>

namespace df::priv {

namespace {

// The sound library's error hook, as its C interface declares it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card the system sound library prints a page of complaints to
// the terminal while OpenAL looks for a device; the engine logs the outcome in one line instead.
void quietenSystemSoundLibrary() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    auto set_handler = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set_handler) set_handler(&ignoreAlsaError);
    // The library stays loaded: OpenAL uses this same copy.
}

}  // namespace

AudioDeviceHold::AudioDeviceHold() = default;

AudioDeviceHold::~AudioDeviceHold() = default;

void AudioDeviceHold::hold() {
    if (m_keeper) return;
    static bool quietened = false;
    if (!quietened) {
        quietened = true;
        // OpenAL's own warnings would go to the terminal too.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        quietenSystemSoundLibrary();
    }
    m_keeper = std::make_unique<sf::SoundBuffer>();
}

bool isAudioDeviceMissing() { return SfmlErrorLog::audioUnavailable(); }

}  // namespace df::priv
