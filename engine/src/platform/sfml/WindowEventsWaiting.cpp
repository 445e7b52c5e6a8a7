#include "platform/sfml/WindowEventsWaiting.h"

#include <GL/glx.h>

#include "platform/sfml/SocketWaiting.h"

namespace df::priv {

namespace {

// A window's own events for another window: the messages that input methods and extensions pass
// to windows of Xlib's own are left where they are.
Bool isForAnotherWindow(Display*, XEvent* event, XPointer window) {
    if (event->type == ClientMessage || event->type == GenericEvent) return False;
    return event->xany.window != reinterpret_cast<Window>(window) ? True : False;
}

}  // namespace

void WindowEventsWaiting::takeCurrentConnection() {
    m_display = glXGetCurrentDisplay();
    m_used = true;
}

bool WindowEventsWaiting::any() {
    if (!m_display) return true;
    Display* display = static_cast<Display*>(m_display);
    // Nothing sent since the last full question: an event is either in Xlib's own queue or still
    // in the socket.
    if (!m_used && XEventsQueued(display, QueuedAlready) == 0 && !socketHasData(ConnectionNumber(display)))
        return false;
    m_used = false;
    // Counts the events Xlib holds, then those its transport has read from the socket (where the
    // GL driver's own requests may have left some), then reads what the socket has: one read when
    // nothing came.
    return XPending(display) > 0;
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
