#pragma once

#include <string>
#include <vector>

#include "df/Color.h"
#include "df/Config.h"
#include "df/Keyboard.h"
#include "df/Vector.h"

namespace df {

/// One character drawn in a frame: its place in view cells (fractional places kept), the character
/// and its colour. It hides what was drawn before it at that place: a one-cell patch of the
/// background colour is laid under it.
struct DrawnCell {
    Vector position;
    char character = ' ';
    Color color = WHITE;

    bool operator==(const DrawnCell& other) const {
        return position == other.position && character == other.character && color == other.color;
    }
};

/// Something the platform reports between frames.
struct WindowEvent {
    enum class Kind { KeyPressed, KeyReleased, Closed, FocusLost, FocusGained };
    Kind kind = Kind::Closed;
    Keyboard::Key key = Keyboard::UNDEFINED_KEY;  // for key events
};

/// The seam between the engine and the platform for drawing and input: each display kind (see
/// Platform.h) is one implementation. The SFML window draws into a real window and reads its
/// keyboard; the core's HeadlessBackend records frames and plays scripted input for tests. Keys
/// outside Keyboard::isSupported are ignored by the input manager; a backend's log lines read
/// "Component: message".
class Backend {
public:
    virtual ~Backend() = default;

    /// Opens the window (or its stand-in) for a configuration the display has checked (a window
    /// and a grid of some size). Returns 0, or -1 having logged why.
    virtual int open(const Config& config) = 0;
    /// For a display whose cells do not scale (a terminal): the cells it has room for now, in
    /// `columns` and `rows`. The display refuses to start on less room than the grid. False for
    /// one that fits any grid (a window scales its cells).
    virtual bool getRoom(int& /*columns*/, int& /*rows*/) const { return false; }
    virtual void close() = 0;

    /// Shows a complete frame: every draw in order over the background colour. The display calls
    /// it only for a frame that must be drawn (see FrameSkip): one that differs from the last
    /// presented, or any frame once pictureLost() says so or redraw_unchanged is set.
    virtual void present(const std::vector<DrawnCell>& frame, Color background) = 0;
    /// Called in place of present() for a frame equal to the one on screen: nothing need be drawn
    /// (a platform that counts or times its frames notes one).
    virtual void presentUnchanged() {}
    /// Whether the picture on screen was lost or spoiled since the last present() (a resize, an
    /// expose, a screenshot that wants a fresh drawing): the next frame is then presented even
    /// when unchanged.
    virtual bool pictureLost() const { return false; }
    /// Whether the first frame with something in it is shown the moment it is complete, not at the
    /// start of the next frame (a page, whose player waits on its first frame, says yes). The next
    /// frame's start then finds that frame on screen already; every later frame keeps its order.
    virtual bool showsFirstFrameAtOnce() const { return false; }

    /// Appends the window events that arrived since the last call, in arrival order.
    /// `frame` is the number of the frame asking.
    virtual void pollEvents(int frame, std::vector<WindowEvent>& events) = 0;
};

}  // namespace df
