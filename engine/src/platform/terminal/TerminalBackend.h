#pragma once

#include <termios.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "df/Backend.h"
#include "platform/terminal/HeldOutput.h"

struct screen;

namespace df::priv {

/// The backend behind makeTerminalBackend: the grid drawn in a terminal with ncurses, one view
/// cell to one terminal cell, centred in a larger terminal. Keys come as the terminal sends them:
/// each one arriving is pressed and released in the same frame.
class TerminalBackend : public Backend {
public:
    /// `device` is the terminal to draw on ("/dev/tty": the one the game was started from).
    explicit TerminalBackend(std::string device);
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    /// Takes the terminal: fails, having logged why, when it cannot be opened, its type is not
    /// known or cannot move the cursor and clear the screen (TERM=dumb).
    int open(const Config& config) override;
    /// The terminal's size in cells: the display refuses one smaller than the grid at the start.
    bool getRoom(int& columns, int& rows) const override {
        columns = m_terminal_columns;
        rows = m_terminal_rows;
        return true;
    }
    /// Gives the terminal back as it was found, then lets out the output held meanwhile.
    void close() override;
    /// Draws the frame; ncurses sends only what changed.
    void present(const std::vector<DrawnCell>& frame, Color background) override;
    void presentUnchanged() override;
    /// The terminal was resized (or first laid out) since the last frame drawn.
    bool pictureLost() const override { return m_picture_spoiled; }
    /// Reads every key that has arrived; a resize lays the grid out again, F12 writes the text
    /// dump, and a terminal that is gone asks the game to end. While the terminal is smaller than
    /// the grid it does not return (see waitForRoom).
    void pollEvents(int frame, std::vector<WindowEvent>& events) override;

private:
    /// ncurses set up on the open terminal; false, having logged why, when it cannot be.
    bool startCurses();
    /// Centres the grid in the terminal's present size, or notes that it does not fit.
    void fitToTerminal();
    /// The bytes that give the terminal back, for a restore that cannot go through ncurses.
    std::string resetBytes() const;
    /// Makes the colour pairs draw over `background`; true when they changed (the whole terminal
    /// is then painted again at the next update).
    bool useBackground(Color background);
    void drawGrid();
    void drawTooSmall();
    /// Shows the request for room and waits, as a stopped game does (no frame passes, keys are
    /// dropped), until the terminal is large enough, a stop signal has come or the terminal is
    /// gone (a close request in `events` then).
    void waitForRoom(std::vector<WindowEvent>& events);
    void noticeTerminalGone(std::vector<WindowEvent>& events);
    void saveTextDump() const;
    /// What the terminal has for the game now, as poll says it: POLLIN for bytes come, POLLHUP
    /// (or POLLERR, POLLNVAL) once it is gone; POLLIN alone when poll itself fails (EINTR).
    short terminalEvents() const;
    bool terminalGone() const;
    void endCurses();
    /// close's work, also done when the backend goes while it still has the terminal.
    void giveBack();

    std::string m_device;
    Config m_config;
    FILE* m_tty = nullptr;
    screen* m_screen = nullptr;
    termios m_found_mode{};
    HeldOutput m_held;
    bool m_colors = false;
    int m_left = 0;  // the grid's place in the terminal
    int m_top = 0;
    int m_terminal_columns = 0;
    int m_terminal_rows = 0;
    bool m_drawing = false;  // open: the terminal is taken, and its restore armed
    bool m_too_small = false;
    bool m_gone = false;
    bool m_hears_resize = false;  // a resize is known as it comes (listenForResize)
    std::vector<DrawnCell> m_shown;
    Color m_shown_background = BLACK;
    // The grid's cells (ncurses's chtype) as last given to ncurses, row after row; empty when it
    // must be given whole.
    std::vector<std::uint32_t> m_sent;
    Color m_pairs_background = UNDEFINED_COLOR;  // the background the colour pairs were made for
    bool m_picture_spoiled = true;
};

}  // namespace df::priv
