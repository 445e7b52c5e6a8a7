#pragma once

#include <memory>

#include "df/Backend.h"

namespace df::priv {

/// The real window (SFML): draws the frame's cells in one batch over the font's glyphs and reads
/// the keyboard. Alt+Enter and F11 toggle fullscreen, F12 saves a numbered screenshot and a text
/// dump of the cells beside the log; these keys still reach the game as ordinary key events.
std::unique_ptr<Backend> makeWindowBackend();

/// What the window did with the last frame it was given, for benchmarks and tests.
struct WindowFrameStats {
    bool redrawn = false;    // false when the frame equalled the one on screen and was skipped
    bool whole = false;      // the whole window was drawn, not only the regions that changed
    int regions = 0;         // regions drawn over the kept picture (0 for a whole frame)
    int draw_calls = 0;      // draw calls spent on the frame
    int vertices = 0;        // vertices in its batch
    bool opaque = false;     // drawn from opaque texels without blending (on black, glyphs in their cells)
    bool from_last = false;  // its quads were the last frame's with those of the cells that changed
    bool repeated = false;   // put on screen from the pixels the same change made before, not drawn
    bool composed = false;   // laid on the CPU and put on screen past the GL (a software GL), no draw call
    int frames_presented = 0;
    int frames_redrawn = 0;
};

/// The stats of a backend made by makeWindowBackend; all zero for any other backend.
WindowFrameStats getWindowFrameStats(const Backend& backend);

/// Makes a backend made by makeWindowBackend draw every frame with the GL (true), or compose the
/// frames it can on the CPU again where its GL is a software one (false); for benchmarks that
/// measure both. Nothing for any other backend.
void drawWindowWithGlOnly(Backend& backend, bool gl_only);

}  // namespace df::priv
