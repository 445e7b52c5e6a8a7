#pragma once

#include <string>

namespace df::priv {

/// A connection of our own to the X server: it tells whether a display can be reached at all
/// (SFML aborts the process when it cannot open one), and it watches the game window for exposes,
/// which SFML does not report, so an uncovered window gets its picture back.
class X11Display {
public:
    X11Display() = default;
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    /// Connects to the display named by DISPLAY. Returns false when there is none to reach. From
    /// then on, losing the X server ends the game through GameManager::endAtOnce with one line.
    bool connect();
    void disconnect();
    /// The display's name as the environment gives it ("" when unset).
    static std::string displayName();

    /// Starts watching `window` (the native window handle) for exposes.
    void watch(unsigned long window);
    /// Whether any part of the watched window was exposed since the last call.
    bool takeExposed();

private:
    void* m_display = nullptr;  // Display*, kept opaque so Xlib's macros stay out of our headers
};

}  // namespace df::priv
