#pragma once

#include <cstdint>

#include "platform/sfml/ChangedRegions.h"

namespace df::priv {

/// Puts pixels of ours straight into the window on screen through the X server, past the GL: for
/// a picture the window has drawn before and kept. Only where the window's pixels are 24-bit
/// words of blue, green and red in the order the GL reads them back (BGRA), so what is put is
/// exactly what the GL would show.
class WindowPixelPut {
public:
    /// Takes the display of the current GL context and `window` (the native handle); false, and
    /// nothing can be put, when the window keeps its pixels in another form.
    bool findForCurrentContext(unsigned long window);
    bool isAvailable() const { return m_gc != nullptr; }
    /// Puts `pixels` (BGRA, rows from the top, as wide as `rect`) into `rect` of the window.
    /// Sent with the GL's own requests, so it lands after every picture the GL showed before.
    void put(const PixelRect& rect, const std::uint32_t* pixels) const;
    /// Sends what was put to the X server.
    void flush() const;
    /// Lets the X server's resources go; done before the window goes.
    void forget();

private:
    // Xlib's types stay in the source: its macros clash with SFML's names.
    void* m_display = nullptr;
    void* m_visual = nullptr;
    void* m_gc = nullptr;
    unsigned long m_window = 0;
};

}  // namespace df::priv
