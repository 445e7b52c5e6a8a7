#include "platform/sfml/X11Display.h"

#include <cstdlib>

#include <X11/Xlib.h>

namespace df::priv {

X11Display::~X11Display() { disconnect(); }

bool X11Display::connect() {
    if (!m_display) m_display = XOpenDisplay(nullptr);
    return m_display != nullptr;
}

void X11Display::disconnect() {
    if (m_display) XCloseDisplay(static_cast<Display*>(m_display));
    m_display = nullptr;
}

std::string X11Display::displayName() {
    const char* name = std::getenv("DISPLAY");
    return name ? name : "";
}

void X11Display::watch(unsigned long window) {
    if (!m_display) return;
    Display* display = static_cast<Display*>(m_display);
    // Event masks are kept per client, so this does not disturb SFML's own selection.
    XSelectInput(display, window, ExposureMask);
    XFlush(display);
}

bool X11Display::takeExposed() {
    if (!m_display) return false;
    Display* display = static_cast<Display*>(m_display);
    bool exposed = false;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose) exposed = true;
    }
    return exposed;
}

}  // namespace df::priv
