#pragma once

#include <vector>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include "df/Backend.h"
#include "df/Config.h"
#include "platform/sfml/CellLayout.h"

/// The simple way to draw a frame of cells, kept only to measure the engine's renderer against:
/// a window of its own where every draw becomes one rectangle for its background patch and one
/// sf::Text for its character, each drawn on its own. Cells and glyphs have the engine's sizes.
class BaselineRenderer {
public:
    /// Opens the window with the configuration's size, title and font. False when it cannot.
    bool open(const df::Config& config);

    /// Clears, draws every cell of `frame` in order and displays.
    void drawFrame(const std::vector<df::DrawnCell>& frame, df::Color background);

    /// Empties the window's event queue.
    void pollEvents();

    /// Draw calls spent on the last frame.
    int getDrawCalls() const { return m_draw_calls; }

private:
    sf::RenderWindow m_window;
    sf::Font m_font;
    df::priv::CellLayout m_layout;
    unsigned int m_character_size = 0;
    int m_draw_calls = 0;
};
