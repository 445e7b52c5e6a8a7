#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "df/Backend.h"

namespace df::priv {

/// The page's canvas and keyboard. The page draws the frame on the canvas again by itself when
/// the canvas changes size. Each frame hands the browser its thread at least once, and a hidden
/// page pauses the game while its events are read. F12 and F11 are the page's (screenshot
/// download, fullscreen); like every other key they still reach the game.
class WebBackend : public Backend {
public:
    int open(const Config& config) override;
    void close() override;
    void present(const std::vector<DrawnCell>& frame, Color background) override;
    void presentUnchanged() override;
    /// The player waits on the page's first frame: it goes up the moment it is drawn.
    bool showsFirstFrameAtOnce() const override { return true; }
    void pollEvents(int frame, std::vector<WindowEvent>& events) override;

    /// One cell as the page reads it from memory.
    struct PageCell {
        float x = 0.0f;
        float y = 0.0f;
        std::int32_t character = ' ';
        std::int32_t color = WHITE;
    };

private:
    /// Offers the canvas and its text dump for download, numbered from 001.
    void saveScreenshot();
    /// The frame on the canvas as text, as a screenshot's text dump holds it.
    std::string shownFrameText() const;

    Config m_config;
    std::vector<DrawnCell> m_shown;
    Color m_shown_background = BLACK;
    std::vector<PageCell> m_cells;
    int m_screenshots = 0;
    // The game's sleeps counted when the last frame's events were read.
    int m_sleeps_seen = 0;
};

}  // namespace df::priv
