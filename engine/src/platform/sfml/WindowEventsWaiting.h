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
    /// False only when no event waits for any window of the connection, read or not.
    bool any() const;

private:
    void* m_display = nullptr;  // Display*, kept opaque so Xlib's macros stay out of our headers
};

}  // namespace df::priv
