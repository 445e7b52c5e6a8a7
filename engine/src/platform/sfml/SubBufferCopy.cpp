/*
 * Looks up glXCopySubBufferMESA for the current context and keeps it with that context's display
 * and drawable, which later copies use without asking again.
 */
#include "platform/sfml/SubBufferCopy.h"

#include <cstring>
#include <string>

#include <GL/glx.h>

namespace df::priv {

namespace {

constexpr const char* EXTENSION = "GLX_MESA_copy_sub_buffer";

// The name must stand as a whole word in the space-separated list: a longer name that merely
// contains it, say with a 2 at its end, does not count.
bool listsExtension(const char* extensions) {
    if (extensions == nullptr) return false;
    const size_t length = std::strlen(EXTENSION);
    for (const char* at = std::strstr(extensions, EXTENSION); at; at = std::strstr(at + 1, EXTENSION)) {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

}  // namespace

bool SubBufferCopy::findForCurrentContext() {
    // Cleared first and set last, so a failed search leaves the copy unavailable even after an
    // earlier success.
    m_copy = nullptr;
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0) return false;
    if (!listsExtension(glXQueryExtensionsString(display, DefaultScreen(display)))) return false;
    const auto function = glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA"));
    if (function == nullptr) return false;
    m_display = display;
    m_drawable = drawable;
    m_copy = function;
    return true;
}

void SubBufferCopy::copy(const PixelRect& rect, int window_height) const {
    if (m_copy == nullptr || rect.isEmpty()) return;
    // GLX counts rows from the bottom.
    const auto copy_sub_buffer = reinterpret_cast<PFNGLXCOPYSUBBUFFERMESAPROC>(m_copy);
    // In a window 100 high, a rect from top 10 to bottom 30 starts at row 70.
    copy_sub_buffer(static_cast<Display*>(m_display), m_drawable, rect.left, window_height - rect.bottom,
                    rect.right - rect.left, rect.bottom - rect.top);
}

}  // namespace df::priv
