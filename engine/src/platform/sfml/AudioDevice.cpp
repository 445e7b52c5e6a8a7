#include "platform/sfml/AudioDevice.h"

#include "platform/sfml/SfmlErrorLog.h"

#include <SFML/Audio/SoundBuffer.hpp>

#include <AL/alc.h>
#include <AL/alext.h>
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

// Mixer updates a second asked for: OpenAL's default of about 43 wakes its mixing thread more
// often than music needs; a sound then starts up to a period (40 ms, a frame and a bit) later.
// A library that keeps the period of its own configuration (OpenAL Soft 1.19 does) ignores it.
constexpr ALCint MIXER_UPDATES_PER_SECOND = 25;

// OpenAL Soft's output limiter spends most of the mixer's time (an exponential a sample) to tame
// the rare moment a sound over the loudest bars of a track passes full scale, which is clipped
// instead. A reset of the device turns it off and asks for the longer period; devices without
// the extensions keep their defaults.
void tuneMixer() {
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
    if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) return;
    auto reset = reinterpret_cast<LPALCRESETDEVICESOFT>(alcGetProcAddress(device, "alcResetDeviceSOFT"));
    if (!reset) return;
    ALCint attributes[5] = {ALC_REFRESH, MIXER_UPDATES_PER_SECOND, 0, 0, 0};
    if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter")) {
        attributes[2] = ALC_OUTPUT_LIMITER_SOFT;
        attributes[3] = ALC_FALSE;
    }
    reset(device, attributes);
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
    if (!isAudioDeviceMissing()) tuneMixer();
}

bool isAudioDeviceMissing() { return SfmlErrorLog::audioUnavailable(); }

}  // namespace df::priv
