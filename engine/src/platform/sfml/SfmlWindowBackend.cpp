#include "platform/sfml/SfmlWindowBackend.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/View.hpp>

#include "ScreenshotFiles.h"
#include "df/LogManager.h"
#include "platform/sfml/FontLoader.h"
#include "platform/sfml/GlDriverPinned.h"
#include "platform/sfml/KeyTable.h"
#include "platform/sfml/Screenshot.h"
#include "platform/sfml/SfmlColor.h"
#include "platform/sfml/WindowCapture.h"

namespace df::priv {

SfmlWindowBackend::SfmlWindowBackend(std::string fallback_font) : m_fallback_font(std::move(fallback_font)) {}

int SfmlWindowBackend::open(const Config& config) {
    LogManager& log = LogManager::getInstance();
    m_config = config;
    // SFML ends the process when it cannot reach a display; ask first.
    if (!m_x11.connect()) {
        reportNoDisplay();
        return -1;
    }
    m_window = std::make_unique<sf::RenderWindow>();
    m_atlas = std::make_unique<GlyphAtlas>();
    // Without a font the game still plays, in blocks.
    m_has_font = loadCellFont(m_font, config.font_file, m_fallback_font);
    if (!createWindow(false)) {
        log.writeFrom("DisplayManager", "Error! Cannot open a window of %d x %d pixels.", config.window_width,
                      config.window_height);
        m_x11.disconnect();
        return -1;
    }
    if (!m_atlas->isBuilt()) {
        log.writeFrom("DisplayManager", "Error! Cannot make the texture the cells are drawn from.");
        close();
        return -1;
    }
    return 0;
}

void SfmlWindowBackend::reportNoDisplay() {
    const std::string name = X11Display::displayName();
    const std::string message =
        (name.empty() ? "Error! Cannot open the X display: DISPLAY is not set."
                      : "Error! Cannot open the X display '" + name + "': no X server answers there.") +
        std::string(" 'display = terminal' in df-config.txt plays in the terminal instead.");
    LogManager::getInstance().writeFrom("DisplayManager", "%s", message.c_str());
    // Whoever started the game sees no window and may not know where the log is: tell them here.
    std::fprintf(stderr, "DisplayManager: %s\n", message.c_str());
}

void SfmlWindowBackend::close() {
    // A screenshot asked for just before the end is still taken and saved.
    if (m_screenshot_pending && m_window && m_window->isOpen()) {
        drawShownFrame();
        captureScreenshot();
    }
    m_screenshots.finish();
    if (m_window && m_window->isOpen()) m_window->close();
    m_x11.disconnect();
    m_shown.clear();
    m_picture_spoiled = true;
}

bool SfmlWindowBackend::createWindow(bool fullscreen) {
    const sf::String title = sf::String::fromUtf8(m_config.window_title.begin(), m_config.window_title.end());
    if (fullscreen) {
        m_window->create(sf::VideoMode::getDesktopMode(), title, sf::Style::Fullscreen);
    } else {
        m_window->create(sf::VideoMode(static_cast<unsigned int>(m_config.window_width),
                                       static_cast<unsigned int>(m_config.window_height)),
                         title, sf::Style::Default);
    }
    if (!m_window->isOpen()) return false;
    pinGlDrivers();
    m_fullscreen = fullscreen;
    // A held key gives one press and one release; the input manager makes the down events.
    m_window->setKeyRepeatEnabled(false);
    m_x11.watch(m_window->getSystemHandle());
    fitToWindow();
    return true;
}

void SfmlWindowBackend::fitToWindow() {
    const sf::Vector2u size = m_window->getSize();
    // Draw in window pixels: the layout does the scaling, so glyphs land on whole pixels.
    m_window->setView(sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y))));
    const CellLayout layout = CellLayout::letterbox(
        size, {static_cast<unsigned int>(m_config.window_width), static_cast<unsigned int>(m_config.window_height)},
        m_config.columns, m_config.rows);
    if (layout.cell_size != m_layout.cell_size || !m_atlas->isBuilt()) buildGlyphs(layout.cell_size);
    m_layout = layout;
    m_picture_spoiled = true;
}

void SfmlWindowBackend::buildGlyphs(sf::Vector2f cell_size) {
    if (m_has_font) {
        if (m_atlas->build(m_font, cell_size)) return;
        LogManager::getInstance().writeFrom("DisplayManager",
                                            "Warning! No font size fits cells of %.1f x %.1f pixels; characters "
                                            "are drawn as blocks of their colour.",
                                            cell_size.x, cell_size.y);
    }
    m_atlas->buildBlocks(cell_size);
}

void SfmlWindowBackend::present(const std::vector<DrawnCell>& frame, Color background) {
    if (!m_window || !m_window->isOpen()) return;
    ++m_stats.frames_presented;
    m_shown = frame;
    m_shown_background = background;
    drawShownFrame();
    // Read back before it is shown: the picture is exactly the window's, and drawn only once.
    if (m_screenshot_pending) captureScreenshot();
    m_window->display();
    m_picture_spoiled = false;
    m_stats.redrawn = true;
    ++m_stats.frames_redrawn;
}

void SfmlWindowBackend::presentUnchanged() {
    if (!m_window || !m_window->isOpen()) return;
    ++m_stats.frames_presented;
    m_stats.redrawn = false;
    m_stats.draw_calls = 0;
}

void SfmlWindowBackend::drawShownFrame() {
    m_window->clear(toSfmlColor(m_shown_background));
    m_batch.build(m_shown, m_shown_background, m_layout, m_atlas->getGlyphs());
    const std::vector<sf::Vertex>& vertices = m_batch.getVertices();
    m_stats.vertices = static_cast<int>(vertices.size());
    m_stats.draw_calls = 0;
    if (vertices.empty()) return;
    sf::RenderStates states(&m_atlas->getTexture());
    states.blendMode = GlyphAtlas::BLEND;
    m_window->draw(vertices.data(), vertices.size(), CellBatch::PRIMITIVE, states);
    m_stats.draw_calls = 1;
}

void SfmlWindowBackend::pollEvents(int /*frame*/, std::vector<WindowEvent>& events) {
    if (!m_window || !m_window->isOpen()) return;
    sf::Event event;
    while (m_window->pollEvent(event)) translate(event, events);
    if (m_x11.takeExposed()) m_picture_spoiled = true;

    // Done after the queue is read: a new window would lose the events still in it.
    if (m_fullscreen_requested) toggleFullscreen();
    m_fullscreen_requested = false;
}

void SfmlWindowBackend::translate(const sf::Event& event, std::vector<WindowEvent>& events) {
    switch (event.type) {
        case sf::Event::Closed:
            events.push_back({WindowEvent::Kind::Closed, Keyboard::UNDEFINED_KEY});
            break;
        case sf::Event::KeyPressed:
        case sf::Event::KeyReleased: {
            const bool pressed = event.type == sf::Event::KeyPressed;
            if (pressed &&
                (event.key.code == sf::Keyboard::F11 || (event.key.code == sf::Keyboard::Enter && event.key.alt)))
                m_fullscreen_requested = true;
            if (pressed && event.key.code == sf::Keyboard::F12) requestScreenshot();
            const Keyboard::Key key = keyFromSfml(event.key.code);
            if (key == Keyboard::UNDEFINED_KEY) break;  // keys the engine does not know are ignored
            events.push_back({pressed ? WindowEvent::Kind::KeyPressed : WindowEvent::Kind::KeyReleased, key});
            break;
        }
        case sf::Event::LostFocus:
            events.push_back({WindowEvent::Kind::FocusLost, Keyboard::UNDEFINED_KEY});
            break;
        case sf::Event::GainedFocus:
            events.push_back({WindowEvent::Kind::FocusGained, Keyboard::UNDEFINED_KEY});
            m_picture_spoiled = true;
            break;
        case sf::Event::Resized:
            fitToWindow();
            break;
        default:
            break;
    }
}

void SfmlWindowBackend::toggleFullscreen() {
    if (createWindow(!m_fullscreen)) return;
    LogManager::getInstance().writeFrom("DisplayManager", "Warning! Could not switch %s fullscreen.",
                                        m_fullscreen ? "out of" : "to");
    createWindow(m_fullscreen);
}

void SfmlWindowBackend::requestScreenshot() {
    m_screenshot_pending = true;
    m_picture_spoiled = true;  // the next frame is drawn, even one equal to the last
}

void SfmlWindowBackend::captureScreenshot() {
    m_screenshot_pending = false;
    LogManager& log = LogManager::getInstance();
    const sf::Vector2u size = m_window->getSize();
    const unsigned int width = std::min(size.x, MAX_SCREENSHOT_SIDE);
    const unsigned int height = std::min(size.y, MAX_SCREENSHOT_SIDE);
    if (width != size.x || height != size.y) {
        log.writeFrom("DisplayManager",
                      "Warning! The window is %u x %u pixels; the screenshot keeps its top left %u x %u.", size.x,
                      size.y, width, height);
    }
    ScreenshotShot shot;
    if (!readWindowPixels(*m_window, width, height, shot)) {
        log.writeFrom("DisplayManager", "Warning! Cannot capture the window.");
        return;
    }
    shot.frame = m_shown;
    shot.columns = m_config.columns;
    shot.rows = m_config.rows;
    shot.directory = directoryOf(log.getPath());
    m_screenshots.save(std::move(shot));
}

void SfmlWindowBackend::finishScreenshots() { m_screenshots.finish(); }

}  // namespace df::priv
