#include "platform/terminal/TerminalBackend.h"

#include <poll.h>
#include <stdio_ext.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <type_traits>
#include <utility>

#include <ncursesw/curses.h>

#include "FrameText.h"
#include "ScreenshotFiles.h"
#include "df/LogManager.h"
#include "df/StopSignals.h"
#include "platform/terminal/ResizeSignal.h"
#include "platform/terminal/TerminalKeys.h"
#include "platform/terminal/TerminalRestore.h"
#include "platform/terminal/TooSmallMessage.h"

namespace df::priv {
namespace {

static_assert(std::is_same_v<chtype, std::uint32_t>, "the cells kept are ncurses's own");

// The terminal is the game's display: its lines are the display manager's.
const char* const COMPONENT = "DisplayManager";

// How long a lone Escape waits for the rest of a key's sequence. Long enough for a sequence that
// crossed a network in two pieces, short enough that Escape costs a frame or two at most.
constexpr int ESCAPE_WAIT_MS = 50;

// How often a game waiting for a larger terminal looks again, should a resize's signal be missed.
constexpr int ROOM_CHECK_MS = 100;

// The colour pair that draws engine colour `color` over the background: the eight pairs are
// made again whenever the background changes.
short pairOf(Color color) { return static_cast<short>(color + 1); }

// A start-up failure goes to the log and to standard error: whoever started the game sees no
// picture and may not know where the log is.
__attribute__((format(printf, 1, 2))) void report(const char* format, ...) {
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    LogManager::getInstance().writeFrom(COMPONENT, "%s", line);
    std::fprintf(stderr, "%s: %s\n", COMPONENT, line);
}

bool isCapability(const char* value) { return value != nullptr && value != reinterpret_cast<char*>(-1); }

// The ncurses screen drawn on now. Every frame reads keys and may draw; only a change of screen
// is worth ncurses's switch, which sets up the terminal's whole description again.
screen* g_current_screen = nullptr;

void makeCurrent(screen* drawn_on) {
    if (drawn_on == g_current_screen) return;
    set_term(drawn_on);
    g_current_screen = drawn_on;
}

void deleteScreen(screen* gone) {
    delscreen(gone);
    if (gone == g_current_screen) g_current_screen = nullptr;
}

}  // namespace

TerminalBackend::TerminalBackend(std::string device) : m_device(std::move(device)) {}

TerminalBackend::~TerminalBackend() { giveBack(); }

int TerminalBackend::open(const Config& config) {
    m_config = config;
    m_tty = std::fopen(m_device.c_str(), "r+e");
    if (!m_tty) {
        report("Error! Cannot open the terminal '%s': %s.", m_device.c_str(), std::strerror(errno));
        return -1;
    }
    const int fd = fileno(m_tty);
    if (!isatty(fd) || tcgetattr(fd, &m_found_mode) != 0) {
        report("Error! '%s' is not a terminal.", m_device.c_str());
        std::fclose(m_tty);
        m_tty = nullptr;
        return -1;
    }
    if (!startCurses()) {
        std::fclose(m_tty);
        m_tty = nullptr;
        return -1;
    }
    // Too small a terminal is refused by the display (getRoom) once it is taken.
    fitToTerminal();
    std::string why;
    if (!m_held.hold(fd, why)) {
        LogManager::getInstance().writeFrom(
            COMPONENT,
            "Warning! Cannot keep standard output aside while the game draws (%s); what the game "
            "prints shows through the picture.",
            why.c_str());
    }
    armTerminalRestore(fd, m_found_mode, resetBytes(), &m_held);
    m_drawing = true;
    return 0;
}

bool TerminalBackend::startCurses() {
    const char* type = std::getenv("TERM");
    if (!type || !*type) {
        report("Error! TERM is not set, so the terminal's type is not known.");
        return false;
    }
    m_screen = newterm(type, m_tty, m_tty);
    if (!m_screen) {
        report("Error! The terminal type '%s' (TERM) is not known here.", type);
        return false;
    }
    makeCurrent(m_screen);
    // A terminal that cannot put the cursor anywhere or clear itself would get the whole picture
    // on one line, and keys would play blind.
    if (!isCapability(tigetstr("cup")) || !isCapability(tigetstr("clear"))) {
        report("Error! The terminal type '%s' (TERM) cannot move the cursor or clear the screen.", type);
        endwin();
        deleteScreen(m_screen);
        m_screen = nullptr;
        return false;
    }
    // cbreak, not raw: Ctrl+C and Ctrl+Z still reach the game as signals.
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(ESCAPE_WAIT_MS);
    curs_set(0);
    leaveok(stdscr, TRUE);
    m_colors = has_colors() && start_color() == OK && COLORS >= 8 && COLOR_PAIRS > 8;
    if (!m_colors) {
        LogManager::getInstance().writeFrom(
            COMPONENT,
            "Warning! The terminal (TERM '%s') shows no colours: everything is drawn in its one "
            "colour.",
            type);
    }
    m_pairs_background = UNDEFINED_COLOR;
    m_gone = false;
    // After newterm, which put ncurses's resize handler in place.
    m_hears_resize = listenForResize();
    return true;
}

void TerminalBackend::endCurses() {
    if (!m_screen) return;
    stopListeningForResize();
    m_hears_resize = false;
    makeCurrent(m_screen);
    endwin();
    deleteScreen(m_screen);
    m_screen = nullptr;
    std::fclose(m_tty);
    m_tty = nullptr;
}

void TerminalBackend::close() { giveBack(); }

void TerminalBackend::giveBack() {
    if (!m_screen) return;
    endCurses();
    disarmTerminalRestore();
    m_drawing = false;
    // The terminal is back: what the game printed meanwhile comes out now, in order.
    std::fflush(stdout);
    std::fflush(stderr);
    const int error = m_held.release();
    if (error != 0) {
        LogManager::getInstance().writeFrom(
            COMPONENT, "What the game printed while it drew could not be written out after it (%s).",
            std::strerror(error));
    }
    m_shown.clear();
    m_sent.clear();
    m_picture_spoiled = true;
}

void TerminalBackend::fitToTerminal() {
    getmaxyx(stdscr, m_terminal_rows, m_terminal_columns);
    m_too_small = m_terminal_columns < m_config.columns || m_terminal_rows < m_config.rows;
    m_left = std::max(0, (m_terminal_columns - m_config.columns) / 2);
    m_top = std::max(0, (m_terminal_rows - m_config.rows) / 2);
    // The terminal may have moved or dropped what it showed: paint all of it again.
    clearok(curscr, TRUE);
    m_picture_spoiled = true;
    // The way back ends on the terminal's last line, which has moved.
    if (m_drawing) armTerminalRestore(fileno(m_tty), m_found_mode, resetBytes(), &m_held);
}

std::string TerminalBackend::resetBytes() const {
    std::string bytes;
    for (const char* name : {"sgr0", "op", "cnorm", "rmkx"}) {
        const char* value = tigetstr(name);
        if (isCapability(value)) bytes += value;
    }
    const char* move = tigetstr("cup");
    if (isCapability(move)) {
        const char* to_last_line = tiparm(move, std::max(0, m_terminal_rows - 1), 0);
        if (to_last_line) bytes += to_last_line;
    }
    const char* leave_screen = tigetstr("rmcup");
    if (isCapability(leave_screen)) bytes += leave_screen;
    return bytes;
}

void TerminalBackend::present(const std::vector<DrawnCell>& frame, Color background) {
    // An end-of-run line goes out with its frame: at once, or to the held output.
    std::fflush(stdout);
    if (!m_screen || m_gone) return;  // a terminal that is gone is drawn on no more
    m_shown = frame;
    m_shown_background = background;
    makeCurrent(m_screen);
    if (m_too_small) {
        drawTooSmall();
    } else {
        drawGrid();
    }
    m_picture_spoiled = false;
}

void TerminalBackend::presentUnchanged() {
    // An end-of-run line goes out with its frame, drawn again or not; with nothing held back
    // there is nothing to flush.
    if (__fpending(stdout) > 0) std::fflush(stdout);
}

bool TerminalBackend::useBackground(Color background) {
    if (!m_colors || background == m_pairs_background) return false;
    const short back = static_cast<short>(background >= BLACK && background <= WHITE ? background : BLACK);
    for (int color = BLACK; color <= WHITE; ++color)
        init_pair(pairOf(static_cast<Color>(color)), static_cast<short>(color), back);
    // Cells already on screen keep the colours they were sent with.
    if (m_pairs_background != UNDEFINED_COLOR) clearok(curscr, TRUE);
    m_pairs_background = background;
    wbkgdset(stdscr, ' ' | COLOR_PAIR(pairOf(WHITE)));
    return true;
}

void TerminalBackend::drawGrid() {
    const bool recoloured = useBackground(m_shown_background);
    const bool whole = m_picture_spoiled || m_sent.empty();
    if (m_picture_spoiled) werase(stdscr);
    const auto attributes = [this](Color color) -> chtype {
        if (!m_colors) return A_NORMAL;
        return COLOR_PAIR(pairOf(color >= BLACK && color <= WHITE ? color : WHITE));
    };
    const std::size_t columns = static_cast<std::size_t>(m_config.columns);
    std::vector<chtype> cells(columns * static_cast<std::size_t>(m_config.rows), ' ' | attributes(WHITE));
    for (const DrawnCell& drawn : m_shown) {
        int column = 0;
        int row = 0;
        if (!nearestCell(drawn.position, m_config.columns, m_config.rows, column, row)) continue;
        const unsigned char character = static_cast<unsigned char>(drawn.character);
        const bool printable = character >= ' ' && character <= '~';
        cells[static_cast<std::size_t>(row) * columns + static_cast<std::size_t>(column)] =
            (printable ? character : '?') | attributes(drawn.color);
    }
    // ncurses looks over every cell of a line it is given, so it is given only the run of cells
    // that differ from what it already has; a frame that changes nothing reaches no ncurses call.
    bool touched = whole || recoloured;
    for (int row = 0; row < m_config.rows; ++row) {
        const chtype* now = &cells[static_cast<std::size_t>(row) * columns];
        int first = 0;
        int last = m_config.columns - 1;
        if (!whole) {
            const chtype* before = &m_sent[static_cast<std::size_t>(row) * columns];
            while (first <= last && now[first] == before[first]) ++first;
            while (last >= first && now[last] == before[last]) --last;
            if (first > last) continue;
        }
        mvwaddchnstr(stdscr, m_top + row, m_left + first, now + first, last - first + 1);
        touched = true;
    }
    m_sent.swap(cells);
    if (!touched) return;
    wnoutrefresh(stdscr);
    doupdate();
}

void TerminalBackend::drawTooSmall() {
    useBackground(m_shown_background);
    m_sent.clear();  // the grid is drawn whole once there is room again
    werase(stdscr);
    const std::vector<std::string> lines =
        tooSmallMessage(m_config.columns, m_config.rows, m_terminal_columns, m_terminal_rows);
    const int top = std::max(0, (m_terminal_rows - static_cast<int>(lines.size())) / 2);
    for (size_t row = 0; row < lines.size(); ++row) {
        const int length = static_cast<int>(lines[row].size());
        mvwaddnstr(stdscr, top + static_cast<int>(row), std::max(0, (m_terminal_columns - length) / 2),
                   lines[row].c_str(), length);
    }
    wnoutrefresh(stdscr);
    doupdate();
}

void TerminalBackend::pollEvents(int /*frame*/, std::vector<WindowEvent>& events) {
    if (!m_screen || m_gone) return;
    makeCurrent(m_screen);
    const short happened = terminalEvents();
    if ((happened & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        noticeTerminalGone(events);
        return;
    }
    // ncurses reads until it has nothing left, so with no byte come and no resize it would only
    // look at the terminal a second time this frame and find nothing.
    const bool resized = takeResize();
    const bool keys_may_wait = (happened & POLLIN) != 0 || resized || !m_hears_resize;
    bool dump_requested = false;
    wint_t code = 0;
    int kind = ERR;
    while (keys_may_wait && (kind = wget_wch(stdscr, &code)) != ERR) {
        const bool function_key = kind == KEY_CODE_YES;
        if (function_key && code == KEY_RESIZE) {
            fitToTerminal();
            continue;
        }
        const Keyboard::Key key = keyFromTerminal(code, function_key);
        if (key == Keyboard::UNDEFINED_KEY) continue;
        if (key == Keyboard::F12) dump_requested = true;
        // A terminal tells when a key is typed, never when it is let go.
        events.push_back({WindowEvent::Kind::KeyPressed, key});
        events.push_back({WindowEvent::Kind::KeyReleased, key});
    }
    if (m_too_small) {
        // Keys typed at a picture no one sees act on nothing.
        events.clear();
        waitForRoom(events);
        return;
    }
    if (dump_requested) saveTextDump();
}

void TerminalBackend::waitForRoom(std::vector<WindowEvent>& events) {
    LogManager& log = LogManager::getInstance();
    log.writeFrom(COMPONENT,
                  "The terminal is %d x %d cells, smaller than the grid; the game waits until it is %d x %d.",
                  m_terminal_columns, m_terminal_rows, m_config.columns, m_config.rows);
    drawTooSmall();
    // As a stopped game waits: no frame passes, so the clock stands and nothing moves. A stop
    // signal ends the wait, for the frame to end and the game with it.
    while (m_too_small && StopSignals::caught() == 0) {
        pollfd terminal{fileno(m_tty), POLLIN, 0};
        // A resize interrupts the wait at once (its signal); the timeout only bounds it.
        poll(&terminal, 1, ROOM_CHECK_MS);
        if (terminalGone()) {
            noticeTerminalGone(events);
            return;
        }
        wint_t code = 0;
        int kind = ERR;
        while ((kind = wget_wch(stdscr, &code)) != ERR) {
            if (kind != KEY_CODE_YES || code != KEY_RESIZE) continue;  // every other key is dropped
            fitToTerminal();
            if (m_too_small) drawTooSmall();
        }
    }
    if (!m_too_small) log.writeFrom(COMPONENT, "The terminal is large enough again; the game goes on.");
}

void TerminalBackend::noticeTerminalGone(std::vector<WindowEvent>& events) {
    m_gone = true;
    LogManager::getInstance().writeFrom(COMPONENT, "The terminal is gone; the game ends after this frame.");
    events.push_back({WindowEvent::Kind::Closed, Keyboard::UNDEFINED_KEY});
}

short TerminalBackend::terminalEvents() const {
    pollfd terminal{fileno(m_tty), POLLIN, 0};
    // Not known (a signal came): ncurses is asked for keys, as if some had come.
    if (poll(&terminal, 1, 0) < 0) return POLLIN;
    return terminal.revents;
}

bool TerminalBackend::terminalGone() const { return (terminalEvents() & (POLLHUP | POLLERR | POLLNVAL)) != 0; }

void TerminalBackend::saveTextDump() const {
    LogManager& log = LogManager::getInstance();
    // The name is claimed before it is written, so two copies of the game never share one.
    const std::string directory = directoryOf(log.getPath());
    const std::string base = claimScreenshotPath(directory, {".txt"});
    if (base.empty()) {
        tellScreenshotFailure(COMPONENT, "Warning! No text dump can be written in '" + directory + "'", errno);
        return;
    }
    std::ofstream text(base + ".txt");
    text << frameToText(m_shown, m_config.columns, m_config.rows);
    text.close();
    if (!text) {
        const int error = errno != 0 ? errno : EIO;
        releaseScreenshotPath(base, {".txt"});
        tellScreenshotFailure(COMPONENT, "Warning! Text dump '" + base + ".txt' could not be written", error);
        return;
    }
    log.writeFrom(COMPONENT, "text dump saved as '%s.txt'.", base.c_str());
}

}  // namespace df::priv
