#include "df/DisplayManager.h"

#include <cstdarg>
#include <cstdio>

#include "FrameText.h"

#include "df/Config.h"
#include "df/FormatCheck.h"
#include "df/LogManager.h"
#include "df/Platform.h"
#include "df/WorldManager.h"

namespace df {

namespace {

// A display that cannot start costs the player the game: the line goes to the log and to standard
// error, as whoever started the game may see no picture and not know where the log is.
DF_PRINTF_FORMAT(1, 2) void reportStartFailure(const char* format, ...) {
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    LogManager::getInstance().writeFrom("DisplayManager", "%s", line);
    std::fprintf(stderr, "DisplayManager: %s\n", line);
}

}  // namespace

DisplayManager::DisplayManager() : Manager("DisplayManager") {}

DisplayManager& DisplayManager::getInstance() {
    static DisplayManager instance;
    return instance;
}

int DisplayManager::startUp() { return startUp(Config()); }

int DisplayManager::startUp(const Config& config) {
    LogManager& log = LogManager::getInstance();
    m_kind = nullptr;
    if (!m_backend) {
        const DisplayKind* kind = findDisplayKind(config.display);
        if (kind) m_backend = kind->make();
        if (m_backend) m_kind = kind;
        if (!m_backend) {
            log.writeFrom("DisplayManager", "Error! No display '%s' can be made here; this program has %s",
                          config.display.c_str(), displayKindNames().c_str());
            return -1;
        }
    }
    if (!openBackend(config)) {
        log.writeFrom("DisplayManager::startUp()", "Error! The display could not be opened");
        m_backend.reset();
        m_kind = nullptr;
        return -1;
    }
    m_skip = FrameSkip(config.redraw_unchanged);
    m_columns = config.columns;
    m_rows = config.rows;
    m_background = config.background_color;
    m_drawing.clear();
    m_last_frame.clear();
    m_first_frame_shown = false;
    setStarted(true);
    return 0;
}

bool DisplayManager::openBackend(const Config& config) {
    // The rules every display keeps alike; a backend only opens and says how much room it has.
    if (config.window_width <= 0 || config.window_height <= 0 || config.columns <= 0 || config.rows <= 0) {
        reportStartFailure("Error! Window %d x %d pixels for %d x %d cells is no size.", config.window_width,
                           config.window_height, config.columns, config.rows);
        return false;
    }
    if (m_backend->open(config) != 0) return false;
    int room_columns = 0;
    int room_rows = 0;
    if (m_backend->getRoom(room_columns, room_rows) && (room_columns < config.columns || room_rows < config.rows)) {
        // Given back before the line is said, so it shows where the game was started.
        m_backend->close();
        reportStartFailure("Error! The %s is %d x %d cells; the game needs at least %d x %d.",
                           m_kind ? m_kind->name : "display", room_columns, room_rows, config.columns, config.rows);
        return false;
    }
    return true;
}

void DisplayManager::shutDown() {
    if (m_backend) {
        if (isStarted()) m_backend->close();
        m_backend.reset();
    }
    m_kind = nullptr;
    m_drawing.clear();
    setStarted(false);
}

int DisplayManager::drawCh(Vector world_pos, char ch, Color color) {
    if (!isStarted()) return -1;
    const Vector view_pos = world_pos - WorldManager::getInstance().getView().getCorner();
    m_drawing.push_back(DrawnCell{view_pos, ch, color});
    return 0;
}

int DisplayManager::drawString(Vector world_pos, const std::string& text, Color color) {
    if (!isStarted()) return -1;
    // Every frame draws its counters and messages again: the view's corner is read once for the
    // whole string, and each cell is placed by the same sums as drawCh's.
    const Vector corner = WorldManager::getInstance().getView().getCorner();
    for (size_t i = 0; i < text.size(); ++i) {
        const Vector cell = world_pos + Vector(static_cast<float>(i), 0.0f);
        m_drawing.push_back(DrawnCell{cell - corner, text[i], color});
    }
    return 0;
}

void DisplayManager::swapBuffers() {
    if (!isStarted()) return;
    m_skip.show(*m_backend, m_last_frame, m_background);
    noteFirstFrame("DisplayManager::swapBuffers()");
    m_drawing.clear();
}

void DisplayManager::finishFrame() {
    // The spent buffer is reused (and emptied) by the next swapBuffers.
    m_last_frame.swap(m_drawing);
    if (!isStarted() || m_first_frame_shown || m_last_frame.empty() || !m_backend->showsFirstFrameAtOnce()) return;
    m_skip.show(*m_backend, m_last_frame, m_background);
    noteFirstFrame("DisplayManager::finishFrame()");
}

void DisplayManager::noteFirstFrame(const char* where) {
    if (m_first_frame_shown || m_last_frame.empty()) return;
    m_first_frame_shown = true;
    LogManager::getInstance().writeFrom(where, "First frame shown");
}

std::vector<std::string> DisplayManager::getLastFrameGrid() const {
    return frameToGrid(m_last_frame, m_columns, m_rows);
}

std::vector<std::vector<Color>> DisplayManager::getLastFrameColors() const {
    std::vector<std::vector<Color>> colors(static_cast<size_t>(m_rows),
                                           std::vector<Color>(static_cast<size_t>(m_columns), m_background));
    forEachPlacedCell(m_last_frame, m_columns, m_rows, [&colors](const DrawnCell& cell, size_t column, size_t row) {
        colors[row][column] = cell.color;
    });
    return colors;
}

}  // namespace df
