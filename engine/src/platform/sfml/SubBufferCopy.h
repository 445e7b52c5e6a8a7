#pragma once

#include "platform/sfml/ChangedRegions.h"

namespace df::priv {

/// Shows part of what was drawn: copies a rectangle of the window's back buffer to the screen and
/// leaves the back buffer as it was (GLX_MESA_copy_sub_buffer). A window that only ever shows its
/// picture this way, and never swaps, keeps that picture in its back buffer across frames, so the
/// next frame need only draw where it differs.
class SubBufferCopy {
public:
    /// Looks for the extension on the display and drawable of the current GL context; false,
    /// and the copy stays unusable, when the GL does not offer it.
    bool findForCurrentContext();
    bool isAvailable() const { return m_copy != nullptr; }
    /// Copies `rect` (window pixels from the top left) of the back buffer of the drawable found,
    /// `window_height` pixels high, to the screen. Flushes the drawing first.
    void copy(const PixelRect& rect, int window_height) const;
    void forget() { m_copy = nullptr; }

private:
    // GLX's own types stay in the source: its headers define names that clash with SFML's.
    void (*m_copy)() = nullptr;
    void* m_display = nullptr;
    unsigned long m_drawable = 0;
};

}  // namespace df::priv
