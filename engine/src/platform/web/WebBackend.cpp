#include "WebBackend.h"

#include <cstdio>

#include "DomKeyTable.h"
#include "FrameText.h"
#include "PageCalls.h"
#include "PageSleeps.h"
#include "df/LogManager.h"

namespace df::priv {

int WebBackend::open(const Config& config) {
    LogManager& log = LogManager::getInstance();
    m_config = config;
    if (delvix_screen_open(config.columns, config.rows, config.window_width, config.window_height,
                           config.font_file.c_str()) == 0) {
        log.writeFrom("DisplayManager", "Warning! Font '%s' could not be loaded; using the browser's monospace font.",
                      config.font_file.c_str());
    }
    m_shown.clear();
    return 0;
}

void WebBackend::close() {
    delvix_screen_close();
    m_shown.clear();
}

void WebBackend::present(const std::vector<DrawnCell>& frame, Color background) {
    m_shown = frame;
    m_shown_background = background;
    m_cells.resize(frame.size());
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const DrawnCell& cell = frame[i];
        m_cells[i] = PageCell{cell.position.getX(), cell.position.getY(), static_cast<unsigned char>(cell.character),
                              cell.color};
    }
    delvix_screen_present(m_cells.data(), static_cast<int>(m_cells.size()), background, 1);
}

// The page counts and times every frame, drawn or not.
void WebBackend::presentUnchanged() { delvix_screen_present(nullptr, 0, m_shown_background, 0); }

void WebBackend::pollEvents(int frame, std::vector<WindowEvent>& events) {
    // The pacer sleeps only when it has time to: at frame time 0, or running late, the page still
    // gets its thread once a frame. The first frame, which the player waits on, goes up before the
    // page gets it back (from its sleep, or the next frame's events). A hidden page holds the game
    // here.
    const bool slept = pageSleepsSoFar() != m_sleeps_seen;
    delvix_page_yield(slept || frame == 0 ? 1 : 0);
    m_sleeps_seen = pageSleepsSoFar();
    char code[32];
    for (int kind; (kind = delvix_input_next(code, sizeof code)) >= 0;) {
        switch (kind) {
            case PAGE_KEY_PRESSED:
            case PAGE_KEY_RELEASED: {
                const Keyboard::Key key = keyFromDomCode(code);
                if (key == Keyboard::UNDEFINED_KEY) break;  // keys the engine does not know are ignored
                const bool pressed = kind == PAGE_KEY_PRESSED;
                if (pressed && key == Keyboard::F12) saveScreenshot();
                events.push_back({pressed ? WindowEvent::Kind::KeyPressed : WindowEvent::Kind::KeyReleased, key});
                break;
            }
            case PAGE_FOCUS_LOST:
                events.push_back({WindowEvent::Kind::FocusLost, Keyboard::UNDEFINED_KEY});
                break;
            case PAGE_FOCUS_GAINED:
                events.push_back({WindowEvent::Kind::FocusGained, Keyboard::UNDEFINED_KEY});
                break;
            default:
                break;
        }
    }
}

std::string WebBackend::shownFrameText() const { return frameToText(m_shown, m_config.columns, m_config.rows); }

void WebBackend::saveScreenshot() {
    char base[32];
    std::snprintf(base, sizeof base, "screenshot-%03d", ++m_screenshots);
    delvix_screen_download(base, shownFrameText().c_str());
    LogManager::getInstance().writeFrom("DisplayManager", "screenshot offered for download as '%s.png' and '%s.txt'.",
                                        base, base);
}

}  // namespace df::priv
