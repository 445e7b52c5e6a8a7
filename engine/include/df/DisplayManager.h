#pragma once

#include <memory>
#include <string>
#include <vector>

#include "df/Backend.h"
#include "df/Color.h"
#include "df/FrameSkip.h"
#include "df/Manager.h"
#include "df/Vector.h"

namespace df {

struct Config;
struct DisplayKind;

/// Character-cell drawing. Draws of a frame are collected in order; the game manager shows them at
/// the start of the next frame. Headless, the display only records; in a window it renders too.
class DisplayManager : public Manager {
public:
    static DisplayManager& getInstance();

    /// Opens a backend of the display kind the configuration names (see Platform.h), unless one
    /// was set. Returns 0, or -1 having logged why: also when the configuration's window or grid
    /// is no size, or the backend has less room than the grid (Backend::getRoom), both said on
    /// standard error too.
    int startUp(const Config& config);
    int startUp() override;
    void shutDown() override;

    /// Draws a character at a world position (fractional positions kept, not rounded) in a colour,
    /// over a one-cell patch of the background colour. Returns 0, or -1 when not started.
    int drawCh(Vector world_pos, char ch, Color color);
    /// Draws each character of `text` one cell to the right of the last, starting at `world_pos`.
    int drawString(Vector world_pos, const std::string& text, Color color);

    void setBackgroundColor(Color color) { m_background = color; }
    Color getBackgroundColor() const { return m_background; }

    /// The window's size in cells.
    int getHorizontal() const { return m_columns; }
    int getVertical() const { return m_rows; }

    /// Frame bookkeeping, called by the game manager: `swapBuffers` shows the last complete frame
    /// (not drawn again when it equals the one on screen, see FrameSkip) and starts an empty one; `finishFrame` ends
    /// the drawing pass, making it the last complete one. The first frame shown with something drawn in it is logged
    /// once ("First frame shown"), so the start-up time can be read from outside.
    void swapBuffers();
    void finishFrame();

    /// The draws of the last complete frame, in draw order (for tests, screenshots and replays).
    const std::vector<DrawnCell>& getLastFrame() const { return m_last_frame; }
    /// The last complete frame as `rows` lines of `columns` characters: each draw lands on the cell
    /// its position rounds to, later draws over earlier ones; blank cells are spaces.
    std::vector<std::string> getLastFrameGrid() const;
    /// The colour of each cell of getLastFrameGrid (background colour where nothing was drawn).
    std::vector<std::vector<Color>> getLastFrameColors() const;

    /// The display kind opened, or nullptr when not started or started on a backend set by hand.
    const DisplayKind* getDisplayKind() const { return m_kind; }

    /// The platform seam; a headless display uses HeadlessBackend.
    Backend* getBackend() const { return m_backend.get(); }
    /// Replaces the backend (before startUp); the display takes ownership.
    void setBackend(std::unique_ptr<Backend> backend) { m_backend = std::move(backend); }

private:
    DisplayManager();
    /// Opens m_backend for `config` under the rules of every display; false having said why.
    bool openBackend(const Config& config);
    std::unique_ptr<Backend> m_backend;
    const DisplayKind* m_kind = nullptr;
    FrameSkip m_skip;
    std::vector<DrawnCell> m_drawing;
    std::vector<DrawnCell> m_last_frame;
    Color m_background = BLACK;
    int m_columns = 80;
    int m_rows = 24;
    bool m_first_frame_shown = false;
    /// Logs "First frame shown" once, for the first frame with something in it now on screen.
    void noteFirstFrame(const char* where);
};

}  // namespace df
