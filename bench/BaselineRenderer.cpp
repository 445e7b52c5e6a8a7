/*
 * Draws each cell of a frame directly through SFML, with two draw calls and freshly built shapes
 * per cell. open() has to succeed first: it loads the font and creates the window, then fixes the
 * cell layout and character size that drawFrame() uses for every cell. The draw-call count
 * restarts with each frame.
 */
#include "BaselineRenderer.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>

#include "platform/sfml/FontLoader.h"
#include "platform/sfml/GlyphAtlas.h"
#include "platform/sfml/SfmlColor.h"

bool BaselineRenderer::open(const df::Config& config) {
    if (!df::priv::loadCellFont(m_font, config.font_file)) return false;
    const sf::Vector2u size(static_cast<unsigned int>(config.window_width),
                            static_cast<unsigned int>(config.window_height));
    m_window.create(sf::VideoMode(size.x, size.y), config.window_title, sf::Style::Default);
    if (!m_window.isOpen()) return false;
    // Uses the size the window really got, which may differ from the one asked for. The layout is
    // computed only here, so a later resize does not change it.
    m_layout = df::priv::CellLayout::letterbox(m_window.getSize(), size, config.columns, config.rows);
    // The same font size as the engine's glyphs, so both draw the same pixels' worth of text.
    df::priv::GlyphAtlas atlas;
    if (!atlas.build(m_font, m_layout.cell_size)) return false;
    m_character_size = atlas.getCharacterSize();
    return true;
}

void BaselineRenderer::drawFrame(const std::vector<df::DrawnCell>& frame, df::Color background) {
    const sf::Color patch_color = df::priv::toSfmlColor(background);
    m_window.clear(patch_color);
    m_draw_calls = 0;
    for (const df::DrawnCell& cell : frame) {
        const sf::Vector2f corner(m_layout.origin.x + cell.position.getX() * m_layout.cell_size.x,
                                  m_layout.origin.y + cell.position.getY() * m_layout.cell_size.y);
        sf::RectangleShape patch(m_layout.cell_size);
        patch.setPosition(corner);
        patch.setFillColor(patch_color);
        m_window.draw(patch);
        // Where char is signed, character 233 is held as -23, and a direct cast to Uint32 would
        // give 4294967273; going through unsigned char keeps it 233.
        sf::Text text(sf::String(static_cast<sf::Uint32>(static_cast<unsigned char>(cell.character))), m_font,
                      m_character_size);
        text.setPosition(corner);
        text.setFillColor(df::priv::toSfmlColor(cell.color));
        m_window.draw(text);
        m_draw_calls += 2;
    }
    m_window.display();
}

void BaselineRenderer::pollEvents() {
    sf::Event event;
    while (m_window.pollEvent(event)) {}
}
