#pragma once

#include <vector>

#include "df/Backend.h"
#include "df/Color.h"

namespace df {

/// The rule every display follows alike: a frame equal to the one on screen is not drawn again,
/// unless the backend says its picture was lost since (a resize, an expose, a screenshot asked
/// for) or the configuration asks for every frame (redraw_unchanged). The display manager shows
/// each frame through one of these, so a backend only draws the frames it is given.
class FrameSkip {
public:
    /// With `redraw_unchanged` every frame is drawn. The first frame is always drawn: a display
    /// just opened shows nothing yet.
    explicit FrameSkip(bool redraw_unchanged = false) : m_redraw_unchanged(redraw_unchanged) {}

    /// Hands the frame to `backend`: present() when it must be drawn, presentUnchanged() when it
    /// equals the one on screen. Returns whether it was presented.
    bool show(Backend& backend, const std::vector<DrawnCell>& frame, Color background);

private:
    bool m_redraw_unchanged = false;
    bool m_anything_shown = false;
    std::vector<DrawnCell> m_shown;
    Color m_shown_background = BLACK;
};

}  // namespace df
