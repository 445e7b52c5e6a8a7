#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include "df/Backend.h"
#include "platform/sfml/CellBatch.h"
#include "platform/sfml/CellLayout.h"
#include "platform/sfml/ChangedRegions.h"
#include "platform/sfml/FontLoader.h"
#include "platform/sfml/GlyphAtlas.h"
#include "platform/sfml/RepeatedChanges.h"
#include "platform/sfml/Screenshot.h"
#include "platform/sfml/SubBufferCopy.h"
#include "platform/sfml/WindowBackend.h"
#include "platform/sfml/WindowEventsWaiting.h"
#include "platform/sfml/WindowPixelPut.h"
#include "platform/sfml/X11Display.h"

namespace df::priv {

/// The backend behind makeWindowBackend: one SFML window showing the cell grid.
class SfmlWindowBackend : public Backend {
public:
    /// `fallback_font` is loaded when the configured font cannot be; with neither, every
    /// character is drawn as a block of its colour.
    explicit SfmlWindowBackend(std::string fallback_font = FALLBACK_FONT_PATH);

    int open(const Config& config) override;
    void close() override;
    /// Draws the frame it is given (the display manager skips an unchanged one unless
    /// redraw_unchanged is set, when every frame is drawn whole).
    ///
    /// Where the GL can show part of the back buffer, the window keeps the picture it showed
    /// last there and draws and shows only the regions where the new frame's quads differ from
    /// the last one's (see findChangedRegions), the picture the same pixel for pixel as a whole
    /// frame's. A spoiled picture, a new background, or changes over half the window draw the
    /// whole frame; so does every frame where the GL cannot.
    ///
    /// A small change shown before (from the same frame to the same frame, an animation's loop)
    /// is put on screen again from the pixels it made, without the GL; the frame after it that
    /// must be drawn is drawn whole, as the back buffer still holds an older picture.
    ///
    /// Over a software GL the window lays the frames it can (on black, every quad on whole
    /// pixels) itself, into a picture it shares with the X server (CellComposer), the same pixels
    /// the GL would draw, and puts the regions that changed, or the whole, on screen from there.
    /// The GL draws the others, the first of them whole.
    void present(const std::vector<DrawnCell>& frame, Color background) override;
    void presentUnchanged() override;
    /// A resize, an expose, a fullscreen switch, regained focus or F12 since the last frame drawn.
    bool pictureLost() const override { return m_picture_spoiled; }
    void pollEvents(int frame, std::vector<WindowEvent>& events) override;

    const WindowFrameStats& getStats() const { return m_stats; }
    /// Whether the window keeps its picture and shows only what changed (the GL offers it).
    bool keepsPicture() const { return m_sub_buffer.isAvailable(); }
    /// Whether the window lays the frames it can on the CPU, past its software GL.
    bool composesFrames() const { return m_composing; }
    /// Draws every frame with the GL (true), or composes those it can again (false), for tests and
    /// benchmarks that compare the two; the next frame is drawn whole.
    void drawWithGlOnly(bool gl_only);
    /// The next frame is drawn whole, as after an expose.
    void redrawWholeNextFrame() { m_picture_spoiled = true; }
    /// Reads what the window holds for the next frame to draw over, as a screenshot reads it:
    /// the picture on screen while the window keeps it, from the shared picture when the window
    /// laid it itself (drawn into the back buffer first when a repeated change was put on screen
    /// past it). False when nothing could be read.
    bool readPicture(ScreenshotShot& shot);

    /// F12's work: the next frame presented is drawn even when unchanged and read back before it
    /// is shown (at most MAX_SCREENSHOT_SIDE pixels a side, the top left of a bigger window, with
    /// one log line), then handed to a thread of its own that saves it beside the log. The game's
    /// thread pays only for the copy out of the driver. A screenshot asked for when the window
    /// closes is taken of the frame on screen.
    void requestScreenshot();
    /// Waits until every screenshot taken is saved; close() does too.
    void finishScreenshots();

private:
    /// Says, in the log and on standard error, that no X display can be reached and why.
    static void reportNoDisplay();
    bool createWindow(bool fullscreen);
    /// Reads the configured window icon, if any; one log line when it cannot be used.
    void loadIcon();
    /// Fits the grid to the window's size; rebuilds the glyphs when the cell size changed.
    void fitToWindow();
    /// The font's glyphs for cells of this size, or blocks when there is no font or no size of
    /// it fits.
    void buildGlyphs(sf::Vector2f cell_size);
    /// Chooses whether the window composes frames, for its GL, glyphs and size.
    void chooseComposing();
    /// Where the batch built differs from the one kept, as at most MAX_CHANGED_REGIONS regions;
    /// `whole` when they cover so much that the whole window is drawn instead.
    std::vector<PixelRect> findRegionsToDraw(bool& whole) const;
    /// Lays the batch built into the shared picture, in `regions` alone unless `whole`, and puts
    /// that on screen; false, with nothing put, when a quad of it cannot be laid on the CPU.
    bool presentComposed(const std::vector<PixelRect>& regions, bool whole);
    /// Whether changes shown are kept as pixels to be put on screen again (see keepChange).
    bool keepsChanges() const { return m_pixel_put.isAvailable() && !m_composing; }
    /// Clears the window and draws the frame on screen into it (not yet displayed).
    void drawShownFrame();
    /// Clears the window and draws the batch built into it.
    void drawBatch();
    /// Draws the batch built into `regions` alone, over the picture kept from the last frame;
    /// false, having drawn nothing, when the window's GL cannot be made current.
    bool drawRegions(const std::vector<PixelRect>& regions);
    /// Whether the batch built is drawn from the atlas's opaque texels without blending: the
    /// same pixels as blended, where every quad lands on black.
    bool drawsOpaque() const;
    /// Puts the change from the frame on screen to `frame` back on screen from its kept pixels;
    /// false, having done nothing, when none is kept or the picture on screen is not m_shown's.
    bool presentRepeatedChange(const std::vector<DrawnCell>& frame, Color background, std::uint64_t print);
    /// Keeps the pixels just drawn in `regions` as the change from `from` (its fingerprint
    /// `from_print`) to m_shown, when they are few and the change came before, for the next time
    /// it comes.
    void keepChange(const std::vector<DrawnCell>& from, std::uint64_t from_print,
                    const std::vector<PixelRect>& regions);
    void toggleFullscreen();
    /// Reads the frame just drawn back and hands it to the screenshot writer.
    void captureScreenshot();
    /// Adds the event's engine form to `events`, and notes the engine's own keys.
    void translate(const sf::Event& event, std::vector<WindowEvent>& events);

    Config m_config;
    // Made only once the display is known to be there: the first GL object SFML creates opens
    // the display, and SFML ends the process when that fails.
    std::unique_ptr<sf::RenderWindow> m_window;
    std::unique_ptr<GlyphAtlas> m_atlas;
    std::string m_fallback_font;
    sf::Font m_font;
    bool m_has_font = false;
    sf::Image m_icon;  // empty: the window has no icon of ours
    CellLayout m_layout;
    // The batch being drawn; m_kept_batch is the one whose picture the back buffer holds, while
    // m_picture_kept. Swapped after each frame drawn: no frame's quads are copied.
    CellBatch m_batch;
    CellBatch m_kept_batch;
    // Whether m_kept_batch was built for m_shown with today's layout and glyphs.
    bool m_kept_batch_fits = false;
    X11Display m_x11;
    WindowEventsWaiting m_events_waiting;
    SubBufferCopy m_sub_buffer;
    bool m_picture_kept = false;
    bool m_size_changed = true;  // the window's size changed since the last swap
    std::vector<sf::Vertex> m_region_vertices;
    std::vector<DrawnCell> m_shown;
    std::vector<DrawnCell> m_shown_before;  // the frame shown before m_shown, while one is drawn
    // fingerprintOf(m_shown, m_shown_background); 0 where the window cannot put kept pixels
    std::uint64_t m_shown_print = 0;
    RepeatedChanges m_repeated;
    WindowPixelPut m_pixel_put;
    // The screen shows m_shown, put there past the GL; the back buffer holds an older picture.
    bool m_back_behind = false;
    bool m_can_compose = false;      // the GL is a software one and the window's pixels are BGRA words
    bool m_gl_only = false;          // drawWithGlOnly
    bool m_composing = false;        // and the glyphs are coloured and the X server shares a picture
    bool m_composed_shown = false;   // the shared picture holds m_shown, as the screen does
    bool m_told_not_shared = false;  // the log says the X server shares no picture
    Color m_shown_background = BLACK;
    bool m_picture_spoiled = true;
    bool m_fullscreen = false;
    bool m_told_window_fitted = false;  // the window was made smaller than asked, and the log says so
    bool m_fullscreen_requested = false;
    bool m_screenshot_pending = false;  // F12 was pressed: the next frame drawn is saved
    WindowFrameStats m_stats;
    ScreenshotWriter m_screenshots;
};

}  // namespace df::priv
