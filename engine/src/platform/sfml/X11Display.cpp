#include "platform/sfml/X11Display.h"

#include <cstdlib>

#include <X11/Xlib.h>

#include "df/GameManager.h"
#include "platform/sfml/SocketWaiting.h"

namespace df::priv {

namespace {

// Xlib calls this when the server goes away and ends the process if it returns: say why, keep the
// recording, and end before anything else asks the dead connection for more.
int onDisplayLost(Display* display) {
    GameManager::getInstance().endAtOnce(
        "DisplayManager",
        "Error! The X display '" + std::string(XDisplayString(display)) + "' went away; the game ends.");
}

}  // namespace

X11Display::~X11Display() { disconnect(); }

bool X11Display::connect() {
    // One handler for every connection of the process, SFML's included.
    XSetIOErrorHandler(onDisplayLost);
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
    // This connection only ever sends requests without answers: every event it has is in Xlib's
    // queue or still in the socket, and a frame where neither holds one costs one system call.
    if (XEventsQueued(display, QueuedAlready) == 0 && !socketHasData(ConnectionNumber(display))) return false;
    bool exposed = false;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose) exposed = true;
    }
    return exposed;
}

}  // namespace df::priv
