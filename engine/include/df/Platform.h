#pragma once

#include <memory>
#include <string>
#include <vector>

#include "df/AudioBackend.h"
#include "df/Backend.h"

namespace df {

/// A display kind the configuration can name (`display = window`), how its backend is made and
/// the audio that plays beside it.
struct DisplayKind {
    const char* name = "";
    /// Makes the backend, not yet opened. nullptr when this machine cannot have one (the maker
    /// has then logged why).
    std::unique_ptr<Backend> (*make)() = nullptr;
    /// Makes the audio of a run on this display; nullptr: the platform's own (Platform::make_audio).
    std::unique_ptr<AudioBackend> (*make_audio)() = nullptr;
};

/// What the platform layer linked into a program gives the engine. The core never includes a
/// platform header: it reaches drawing, input and sound only through these entries.
struct Platform {
    /// The display kinds besides "headless", which the core always has. "window", the default
    /// kind, is the platform's own window: the desktop's SFML window, a web page's canvas.
    std::vector<DisplayKind> displays;
    /// Makes the audio of the display kinds that name none of their own ("headless" among them);
    /// the resource manager makes its audio at every start. nullptr: no sound, where every file
    /// loads and plays in silence.
    std::unique_ptr<AudioBackend> (*make_audio)() = nullptr;
    /// Called as the log opens and just before it closes, so a platform can route the error output
    /// of its own libraries into the log (or give it back). Either may be nullptr.
    void (*log_opened)() = nullptr;
    void (*log_closing)() = nullptr;
};

/// The platform of this program. The core declares it and exactly one platform library defines
/// it, so a program picks its platform by what it links:
///  - the desktop build links engine/src/platform/desktop (the SFML window and audio);
///  - the web build links engine/src/platform/web;
///  - tests of the core alone link engine/src/platform/headless (headless display, silent audio).
/// A new platform adds its folder beside these and, to join the desktop build, its name to the
/// desktop's list DF_DESKTOP_PLATFORMS (see engine/README.md, "Adding a platform").
const Platform& linkedPlatform();

/// The display kind named `name`: "headless" or one of the platform's; nullptr for no such kind.
const DisplayKind* findDisplayKind(const std::string& name);

/// The audio of a run on display kind `kind`: its own, else the platform's, else silence. A
/// display opened without a kind (a backend set by hand, or none) has the platform's.
std::unique_ptr<AudioBackend> makeAudioFor(const DisplayKind* kind);

/// The names of every display kind this program has, "headless" last, comma-separated (for
/// messages that list the choices).
std::string displayKindNames();

}  // namespace df
