#pragma once

namespace df::priv {

/// Whether the X server has sent the window anything since its events were last read. SFML's own
/// reading of a window's events first looks for joysticks and then asks the server twice, some
/// five system calls every frame; one question on the same connection tells whether any of that
/// is needed, and a frame in which nothing came skips it.
class WindowEventsWaiting {
public:
    /// Takes the X connection of the OpenGL context current on this thread, which is the one SFML
    /// reads its windows' events from. Without a current context every frame reads them.
    void takeCurrentConnection();
    /// Forgets the connection (the window is closed): every frame reads again.
    void forget() { m_display = nullptr; }
    /// The GL or the window sent the server requests on the connection, and waiting for their
    /// answers may have read events off the socket where only Xlib's transport holds them: the
    /// next any() asks Xlib itself.
    void noteConnectionUsed() { m_used = true; }
    /// False only when no event waits on the connection, read from the socket or not. Between
    /// uses of the connection it looks at the socket alone, one system call and no read.
    bool any();
    /// Called once SFML has read every event of `window` (its native handle), the only window of
    /// the connection: drops the events left for windows gone (the one a switch to fullscreen
    /// replaced), which SFML never reads and which would otherwise make every frame read.
    void dropOthersThan(unsigned long window);

private:
    void* m_display = nullptr;  // Display*, kept opaque so Xlib's macros stay out of our headers
    bool m_used = true;
};

}  // namespace df::priv
