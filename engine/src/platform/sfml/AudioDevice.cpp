#include "platform/sfml/AudioDevice.h"

#include "platform/sfml/SfmlErrorLog.h"

#include <SFML/Audio/SoundBuffer.hpp>

#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include <cstdlib>
#include <vector>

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
// A library that keeps the period of its own configuration (OpenAL Soft 1.19 does) ignores it:
// the game's own configuration for it (alsoft.conf beside the executable) asks for the period.
constexpr ALCint MIXER_UPDATES_PER_SECOND = 25;

// Resets the device to mix at `sample_rate`, with OpenAL Soft's output limiter off: the limiter
// spends most of the mixer's time (an exponential a sample) to tame the rare moment a sound over
// the loudest bars of a track passes full scale, which is clipped instead. Mixing at the rate
// the sounds were recorded at loses none of them and mixes no more samples than they hold
// (OpenAL's default of 44100 Hz mixes twice the samples of the game's 22050 Hz sounds). OpenAL
// Soft 1.19 keeps the length of its period through a reset, so it wakes as often as before. A
// device without the extensions keeps its defaults; a rate set in OpenAL's own configuration
// wins. False when no reset was made.
bool resetMixer(unsigned int sample_rate) {
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
    if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) return false;
    auto reset = reinterpret_cast<LPALCRESETDEVICESOFT>(alcGetProcAddress(device, "alcResetDeviceSOFT"));
    if (!reset) return false;
    std::vector<ALCint> attributes{ALC_REFRESH, MIXER_UPDATES_PER_SECOND, ALC_FREQUENCY,
                                   static_cast<ALCint>(sample_rate)};
    if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter")) {
        attributes.push_back(ALC_OUTPUT_LIMITER_SOFT);
        attributes.push_back(ALC_FALSE);
    }
    attributes.push_back(0);
    return reset(device, attributes.data()) == ALC_TRUE;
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

void AudioDeviceHold::mixAtLeast(unsigned int sample_rate) {
    if (!m_keeper || sample_rate <= m_asked_rate || isAudioDeviceMissing()) return;
    if (resetMixer(sample_rate)) m_asked_rate = sample_rate;
}

bool isAudioDeviceMissing() { return SfmlErrorLog::audioUnavailable(); }

}  // namespace df::priv
