/*
 * Presents a frame only when it differs from the last one presented, the backend lost its picture
 * or redrawing is forced; otherwise the backend just hears that nothing changed.
 */
#include "df/FrameSkip.h"

namespace df {

bool FrameSkip::show(Backend& backend, const std::vector<DrawnCell>& frame, Color background) {
    const bool unchanged = m_anything_shown && background == m_shown_background && frame == m_shown;
    if (unchanged && !m_redraw_unchanged && !backend.pictureLost()) {
        backend.presentUnchanged();
        return false;
    }
    m_shown = frame;
    m_shown_background = background;
    m_anything_shown = true;
    backend.present(frame, background);
    return true;
}

}  // namespace df
