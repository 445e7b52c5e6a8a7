#include "platform/sfml/WindowEventsWaiting.h"

#include <GL/glx.h>

namespace df::priv {

namespace {

// A window's own events for another window: the messages that input methods and extensions pass
// to windows of Xlib's own are left where they are.
Bool isForAnotherWindow(Display*, XEvent* event, XPointer window) {
    if (event->type == ClientMessage || event->type == GenericEvent) return False;
    return event->xany.window != reinterpret_cast<Window>(window) ? True : False;
}

}  // namespace

void WindowEventsWaiting::takeCurrentConnection() { m_display = glXGetCurrentDisplay(); }

bool WindowEventsWaiting::any() const {
    if (!m_display) return true;
    // Counts the events Xlib holds, then those its transport has read from the socket (where the
    // GL driver's own requests may have left some), then reads what the socket has: one read when
    // nothing came.
    return XPending(static_cast<Display*>(m_display)) > 0;
}

void WindowEventsWaiting::dropOthersThan(unsigned long window) {
    if (!m_display) return;
    Display* display = static_cast<Display*>(m_display);
    // SFML has just read its window's events: what Xlib still holds is for other windows.
    if (XEventsQueued(display, QueuedAlready) == 0) return;
    XEvent dropped;
    while (XCheckIfEvent(display, &dropped, isForAnotherWindow, reinterpret_cast<XPointer>(window)) == True) {}
}

}  // namespace df::priv
