#include "platform/sfml/WindowEventsWaiting.h"

#include <GL/glx.h>

namespace df::priv {

void WindowEventsWaiting::takeCurrentConnection() { m_display = glXGetCurrentDisplay(); }

bool WindowEventsWaiting::any() const {
    if (!m_display) return true;
    // Counts the events Xlib holds, then those its transport has read from the socket (where the
    // GL driver's own requests may have left some), then reads what the socket has: one read when
    // nothing came.
    return XPending(static_cast<Display*>(m_display)) > 0;
}

}  // namespace df::priv
