#include "platform/sfml/SfmlWindowBackend.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/OpenGL.hpp>

#include "ScreenshotFiles.h"
#include "df/LogManager.h"
#include "platform/sfml/CellComposer.h"
#include "platform/sfml/CellQuadsDrawing.h"
#include "platform/sfml/FontLoader.h"
#include "platform/sfml/GlDriverPinned.h"
#include "platform/sfml/KeyTable.h"
#include "platform/sfml/ScreenFit.h"
#include "platform/sfml/Screenshot.h"
#include "platform/sfml/SfmlColor.h"
#include "platform/sfml/SoftwareGl.h"
#include "platform/sfml/WindowCapture.h"
#include "platform/sfml/WindowIcon.h"

namespace df::priv {

namespace {

// A frame that changes a few places draws each of at most two regions with a draw call of its
// own, the second only when cutting the changes in two spares pixels.
constexpr size_t MAX_CHANGED_REGIONS = 2;
// Past this share of the window, drawing the regions saves too little: the whole frame is drawn.
constexpr double WHOLE_FRAME_SHARE = 0.5;
// A change over at most this share of the window is kept as its pixels, to be shown again.
constexpr double KEPT_CHANGE_SHARE = 0.125;

}  // namespace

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
    loadIcon();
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

void SfmlWindowBackend::loadIcon() {
    m_icon = sf::Image();
    if (m_config.window_icon.empty()) return;
    std::string why;
    if (!loadWindowIcon(m_config.window_icon, m_icon, why)) {
        m_icon = sf::Image();
        LogManager::getInstance().writeFrom("DisplayManager",
                                            "Warning! The window icon '%s' cannot be used: %s; the window has none.",
                                            m_config.window_icon.c_str(), why.c_str());
    }
}

void SfmlWindowBackend::close() {
    // A screenshot asked for just before the end is still taken and saved.
    if (m_screenshot_pending && m_window && m_window->isOpen()) {
        if (!m_composed_shown) drawShownFrame();
        captureScreenshot();
    }
    m_screenshots.finish();
    m_pixel_put.forget();
    m_repeated.clear();
    m_back_behind = false;
    m_composing = false;
    m_composed_shown = false;
    if (m_window && m_window->isOpen()) m_window->close();
    m_events_waiting.forget();
    m_x11.disconnect();
    m_shown.clear();
    m_kept_batch = CellBatch();
    m_kept_batch_fits = false;
    m_picture_kept = false;
    m_picture_spoiled = true;
}

bool SfmlWindowBackend::createWindow(bool fullscreen) {
    const sf::String title = sf::String::fromUtf8(m_config.window_title.begin(), m_config.window_title.end());
    // Let go while the old window and its display are still there.
    m_pixel_put.forget();
    if (fullscreen) {
        m_window->create(sf::VideoMode::getDesktopMode(), title, sf::Style::Fullscreen);
    } else {
        const sf::Vector2u wanted(static_cast<unsigned int>(m_config.window_width),
                                  static_cast<unsigned int>(m_config.window_height));
        const sf::VideoMode screen = sf::VideoMode::getDesktopMode();
        const sf::Vector2u size = fitOnScreen(wanted, {screen.width, screen.height});
        if (size != wanted && !m_told_window_fitted) {
            LogManager::getInstance().writeFrom(
                "DisplayManager",
                "The window of %u x %u pixels is bigger than the screen (%u x %u); it opens at %u x %u.", wanted.x,
                wanted.y, screen.width, screen.height, size.x, size.y);
            m_told_window_fitted = true;
        }
        m_window->create(sf::VideoMode(size.x, size.y), title, sf::Style::Default);
    }
    if (!m_window->isOpen()) return false;
    pinGlDrivers();
    if (m_icon.getSize().x > 0) m_window->setIcon(m_icon.getSize().x, m_icon.getSize().y, m_icon.getPixelsPtr());
    // A new window starts with no picture of ours; its GL may or may not show part of one.
    m_picture_kept = false;
    if (!m_window->setActive(true) || !m_sub_buffer.findForCurrentContext()) m_sub_buffer.forget();
    // Kept pixels are put on screen only where the window keeps its picture between frames.
    if (!m_sub_buffer.isAvailable() || !m_pixel_put.findForCurrentContext(m_window->getSystemHandle()))
        m_pixel_put.forget();
    // A software GL's pipeline costs more than laying the texels ourselves.
    m_can_compose = m_pixel_put.isAvailable() && currentGlIsSoftware();
    m_events_waiting.takeCurrentConnection();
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
    // Pixels drawn at another size or with other glyphs are no picture of this window's.
    m_repeated.clear();
    m_kept_batch_fits = false;
    m_picture_spoiled = true;
    m_size_changed = true;
    chooseComposing();
}

void SfmlWindowBackend::chooseComposing() {
    m_composed_shown = false;
    m_composing = false;
    if (!m_can_compose || m_gl_only || !m_atlas->isColoured()) {
        m_pixel_put.unsharePicture();
        return;
    }
    const sf::Vector2u size = m_window->getSize();
    m_composing = m_pixel_put.sharePicture(static_cast<int>(size.x), static_cast<int>(size.y));
    if (!m_composing && !m_told_not_shared) {
        LogManager::getInstance().writeFrom("DisplayManager",
                                            "The X server shares no memory with the game; its software GL draws "
                                            "every frame.");
        m_told_not_shared = true;
    }
}

void SfmlWindowBackend::drawWithGlOnly(bool gl_only) {
    m_gl_only = gl_only;
    if (m_window && m_window->isOpen()) chooseComposing();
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
    // Drawing and showing talk to the X server, and its answers may bring events along.
    m_events_waiting.noteConnectionUsed();
    // Only a window that can show kept pixels tells one change from another.
    const std::uint64_t print = keepsChanges() ? fingerprintOf(frame, background) : 0;
    if (presentRepeatedChange(frame, background, print)) return;
    m_stats.repeated = false;
    // A picture kept serves only while it is the one on screen, over the same background.
    const bool same_picture = !m_picture_spoiled && !m_config.redraw_unchanged && background == m_shown_background;
    const bool keep_going = same_picture && m_picture_kept && !m_back_behind;
    const bool keep_composed = same_picture && m_composed_shown;
    // A frame that only recolours or retypes some cells changes their quads in a copy of the
    // last batch: a full screen's quads are not all laid again for one cell. A spoiled picture
    // is drawn from a batch built afresh.
    m_stats.from_last = m_kept_batch_fits && !m_picture_spoiled &&
                        m_batch.buildFromLast(m_kept_batch, m_shown, frame, m_layout, m_atlas->getGlyphs());
    if (!m_stats.from_last) m_batch.build(frame, background, m_layout, m_atlas->getGlyphs());
    // Swapped, not copied: m_shown keeps its room for the frame.
    m_shown_before.swap(m_shown);
    m_shown = frame;
    const std::uint64_t print_before = m_shown_print;
    m_shown_print = print;
    m_shown_background = background;
    m_stats.composed = false;
    if (m_composing && drawsOpaque()) {
        bool whole = true;
        const std::vector<PixelRect> regions = keep_composed ? findRegionsToDraw(whole) : std::vector<PixelRect>();
        if (presentComposed(regions, whole)) return;
    }
    // The GL draws this frame: the shared picture falls behind the screen.
    m_composed_shown = false;
    const sf::Vector2u size = m_window->getSize();
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    std::vector<PixelRect> regions;
    bool whole = true;
    if (keep_going) regions = findRegionsToDraw(whole);
    // Regions the GL cannot be made to draw fall back to the whole frame.
    if (!whole && !drawRegions(regions)) whole = true;
    if (whole) drawBatch();
    // Read back before it is shown: the picture is exactly the window's, and drawn only once.
    if (m_screenshot_pending) captureScreenshot();
    // The GL learns a new size of the window only from a swap: until then it draws into a buffer
    // of the old size, which cannot be shown in part.
    const bool swap = !m_sub_buffer.isAvailable() || m_size_changed;
    if (keep_going && !whole && !swap) keepChange(m_shown_before, print_before, regions);
    if (swap) {
        m_window->display();
    } else if (whole) {
        // Never swapped, the back buffer keeps the picture for the next frame.
        m_sub_buffer.copy({0, 0, width, height}, height);
    } else {
        for (const PixelRect& region : regions) m_sub_buffer.copy(region, height);
    }
    // The batch drawn becomes the kept one; the next frame is built over the older lists.
    std::swap(m_batch, m_kept_batch);
    m_kept_batch_fits = true;
    // A swap leaves the back buffer to the GL: the next frame starts afresh.
    m_picture_kept = !swap;
    m_back_behind = false;
    m_size_changed = false;
    m_picture_spoiled = false;
    m_stats.redrawn = true;
    m_stats.whole = whole;
    m_stats.regions = whole ? 0 : static_cast<int>(regions.size());
    ++m_stats.frames_redrawn;
}

std::vector<PixelRect> SfmlWindowBackend::findRegionsToDraw(bool& whole) const {
    const sf::Vector2u size = m_window->getSize();
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    const auto whole_area = static_cast<long long>(WHOLE_FRAME_SHARE * static_cast<double>(width) * height);
    std::vector<PixelRect> regions = findChangedRegions(m_kept_batch.getVertices(), m_batch.getVertices(), width,
                                                        height, MAX_CHANGED_REGIONS, whole_area);
    long long changed = 0;
    for (const PixelRect& region : regions) changed += region.area();
    whole = changed > whole_area;
    return regions;
}

bool SfmlWindowBackend::presentComposed(const std::vector<PixelRect>& regions, bool whole) {
    WordPicture picture = m_pixel_put.sharedPicture();
    const sf::Vector2u size = m_window->getSize();
    if (picture.pixels == nullptr || picture.width != static_cast<int>(size.x) ||
        picture.height != static_cast<int>(size.y))
        return false;
    const GlyphSet& glyphs = m_atlas->getGlyphs();
    const CellComposer composer(m_atlas->getOpaqueWhiteTexels(), m_atlas->getTexelsWidth(),
                                static_cast<int>(glyphs.band_height), glyphs.white_square);
    const PixelRect all{0, 0, picture.width, picture.height};
    const std::vector<PixelRect> laid_regions = whole ? std::vector<PixelRect>{all} : regions;
    for (const PixelRect& region : laid_regions) {
        if (!composer.compose(m_batch.getVertices(), region, picture)) {
            // Laid in part: the shared picture is no longer the screen's.
            m_composed_shown = false;
            return false;
        }
    }
    m_composed_shown = true;
    if (m_screenshot_pending) captureScreenshot();
    for (const PixelRect& region : laid_regions) m_pixel_put.putShared(region);
    // The X server reads the picture where it lies: the next frame is laid only once it is done.
    m_pixel_put.finishPuts();
    std::swap(m_batch, m_kept_batch);
    m_kept_batch_fits = true;
    // The GL's back buffer keeps the last picture the GL drew.
    m_back_behind = true;
    m_picture_spoiled = false;
    m_stats.redrawn = true;
    m_stats.whole = whole;
    m_stats.regions = whole ? 0 : static_cast<int>(regions.size());
    m_stats.draw_calls = 0;
    m_stats.vertices = static_cast<int>(m_kept_batch.getVertices().size());
    m_stats.opaque = true;
    m_stats.composed = true;
    ++m_stats.frames_redrawn;
    return true;
}

void SfmlWindowBackend::presentUnchanged() {
    if (!m_window || !m_window->isOpen()) return;
    ++m_stats.frames_presented;
    m_stats.redrawn = false;
    m_stats.whole = false;
    m_stats.regions = 0;
    m_stats.draw_calls = 0;
    m_stats.opaque = false;
    m_stats.from_last = false;
    m_stats.repeated = false;
    m_stats.composed = false;
}

bool SfmlWindowBackend::presentRepeatedChange(const std::vector<DrawnCell>& frame, Color background,
                                              std::uint64_t print) {
    // Only over the picture of m_shown on screen, for a frame nobody asked to have drawn.
    if (!keepsChanges() || !m_picture_kept || m_picture_spoiled || m_size_changed || m_screenshot_pending ||
        m_config.redraw_unchanged || background != m_shown_background)
        return false;
    const ShownChange* change = m_repeated.find(m_shown_print, print, m_shown, frame, background);
    if (change == nullptr) return false;
    for (size_t index = 0; index < change->regions.size(); ++index)
        m_pixel_put.put(change->regions[index], change->pixels[index].data());
    m_pixel_put.flush();
    m_shown = frame;
    m_shown_print = print;
    // The back buffer and m_kept_batch still hold the frame drawn last: the next one drawn is
    // drawn whole, from a batch built afresh.
    m_back_behind = true;
    m_kept_batch_fits = false;
    m_stats.redrawn = true;
    m_stats.whole = false;
    m_stats.regions = static_cast<int>(change->regions.size());
    m_stats.draw_calls = 0;
    m_stats.vertices = 0;
    m_stats.opaque = false;
    m_stats.from_last = false;
    m_stats.repeated = true;
    m_stats.composed = false;
    ++m_stats.frames_redrawn;
    return true;
}

void SfmlWindowBackend::keepChange(const std::vector<DrawnCell>& from, std::uint64_t from_print,
                                   const std::vector<PixelRect>& regions) {
    if (!keepsChanges() || regions.empty()) return;
    const sf::Vector2u size = m_window->getSize();
    long long changed = 0;
    for (const PixelRect& region : regions) changed += region.area();
    if (static_cast<double>(changed) > KEPT_CHANGE_SHARE * size.x * size.y) return;
    // A change seen once costs its fingerprints alone; its pixels are read the second time.
    if (!m_repeated.seenAgain(from_print, m_shown_print)) return;
    if (m_repeated.find(from_print, m_shown_print, from, m_shown, m_shown_background) != nullptr) return;
    ShownChange change;
    change.from_print = from_print;
    change.to_print = m_shown_print;
    for (const PixelRect& region : regions) {
        std::vector<std::uint32_t> pixels;
        if (!readWindowRegion(*m_window, region, pixels)) return;
        change.regions.push_back(region);
        change.pixels.push_back(std::move(pixels));
    }
    change.from = from;
    change.to = m_shown;
    change.background = m_shown_background;
    m_repeated.keep(std::move(change));
}

void SfmlWindowBackend::drawShownFrame() {
    m_batch.build(m_shown, m_shown_background, m_layout, m_atlas->getGlyphs());
    drawBatch();
}

void SfmlWindowBackend::drawBatch() {
    m_window->clear(toSfmlColor(m_shown_background));
    const std::vector<sf::Vertex>& vertices = m_batch.getVertices();
    m_stats.vertices = static_cast<int>(vertices.size());
    m_stats.draw_calls = 0;
    m_stats.opaque = drawsOpaque();
    if (vertices.empty()) return;
    drawCellQuads(*m_window, vertices.data(), vertices.size(), *m_atlas, m_stats.opaque);
    m_stats.draw_calls = 1;
}

bool SfmlWindowBackend::drawRegions(const std::vector<PixelRect>& regions) {
    m_stats.vertices = 0;
    m_stats.draw_calls = 0;
    m_stats.opaque = drawsOpaque();
    if (regions.empty()) return true;
    if (!m_window->setActive(true)) return false;
    const int height = static_cast<int>(m_window->getSize().y);
    // Each region is cleared and drawn over with every quad that reaches into it, in the frame's
    // order: inside it the picture is the whole frame's, pixel for pixel; outside it nothing is
    // touched. SFML itself never scissors, so the test is switched off again before it draws more.
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& region : regions) {
        glScissor(region.left, height - region.bottom, region.right - region.left, region.bottom - region.top);
        m_window->clear(toSfmlColor(m_shown_background));
        m_region_vertices.clear();
        appendQuadsTouching(m_batch.getVertices(), region, m_region_vertices);
        if (m_region_vertices.empty()) continue;
        drawCellQuads(*m_window, m_region_vertices.data(), m_region_vertices.size(), *m_atlas, m_stats.opaque);
        m_stats.vertices += static_cast<int>(m_region_vertices.size());
        ++m_stats.draw_calls;
    }
    glDisable(GL_SCISSOR_TEST);
    return true;
}

bool SfmlWindowBackend::drawsOpaque() const {
    const sf::Color background = toSfmlColor(m_shown_background);
    return m_batch.glyphsStayInTheirCells() && background.r == 0 && background.g == 0 && background.b == 0;
}

void SfmlWindowBackend::pollEvents(int /*frame*/, std::vector<WindowEvent>& events) {
    if (!m_window || !m_window->isOpen()) return;
    sf::Event event;
    if (m_events_waiting.any()) {
        while (m_window->pollEvent(event)) translate(event, events);
        m_events_waiting.dropOthersThan(m_window->getSystemHandle());
    }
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
    const bool read = m_composed_shown ? readPicturePixels(m_pixel_put.sharedPicture(), width, height, shot)
                                       : readWindowPixels(*m_window, width, height, shot);
    if (!read) {
        log.writeFrom("DisplayManager", "Warning! Cannot capture the window.");
        return;
    }
    shot.frame = m_shown;
    shot.columns = m_config.columns;
    shot.rows = m_config.rows;
    shot.directory = directoryOf(log.getPath());
    m_screenshots.save(std::move(shot));
}

bool SfmlWindowBackend::readPicture(ScreenshotShot& shot) {
    if (!m_window || !m_window->isOpen()) return false;
    m_events_waiting.noteConnectionUsed();
    const sf::Vector2u size = m_window->getSize();
    if (m_composed_shown) return readPicturePixels(m_pixel_put.sharedPicture(), size.x, size.y, shot);
    if (m_back_behind) {
        // The picture on screen was put there past the GL: the back buffer is given it too.
        drawShownFrame();
        std::swap(m_batch, m_kept_batch);
        m_kept_batch_fits = true;
        m_back_behind = false;
    }
    return readWindowPixels(*m_window, size.x, size.y, shot);
}

void SfmlWindowBackend::finishScreenshots() { m_screenshots.finish(); }

}  // namespace df::priv
