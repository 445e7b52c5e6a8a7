// Every way out of a game drawn in a terminal gives the terminal back: its mode as it was found
// and the alternate screen left. The game draws on a pseudo-terminal whose other end the test
// reads, in a child process that then ends as the case says.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "df/Config.h"
#include "df/StopSignals.h"
#include "platform/terminal/TerminalBackend.h"
#include "support/NamedCases.h"

namespace {

enum class WayOut { Close, Exit, EmergencyHooks };

struct WayOutCase {
    const char* name;
    WayOut way;
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(WayOutCase)

// What the far end of the pseudo-terminal has been sent so far.
std::string drain(int master) {
    std::string text;
    char buffer[4096];
    pollfd readable{master, POLLIN, 0};
    while (poll(&readable, 1, 200) > 0 && (readable.revents & POLLIN)) {
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

class TerminalWayOut : public ::testing::TestWithParam<WayOutCase> {};

TEST_P(TerminalWayOut, LeavesTheModeItFoundAndTheAlternateScreen) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string device = ptsname(master);
    // Held open here too, so the terminal's mode can be read once the game has gone.
    const int terminal = open(device.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    termios found{};
    ASSERT_EQ(tcgetattr(terminal, &found), 0);
    ASSERT_TRUE(found.c_lflag & ICANON);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("TERM", "xterm", 1);
        df::priv::TerminalBackend backend(device);
        if (backend.open(df::Config()) != 0) _exit(3);
        backend.present({df::DrawnCell{df::Vector(3, 4), 'p', df::MAGENTA}}, df::BLACK);
        termios drawing{};
        tcgetattr(terminal, &drawing);
        if (drawing.c_lflag & (ICANON | ECHO)) _exit(4);  // the game reads keys one at a time
        switch (GetParam().way) {
            case WayOut::Close:
                backend.close();
                _exit(0);
            case WayOut::Exit:  // a fatal condition of the game
                std::exit(1);
            case WayOut::EmergencyHooks:  // a second stop signal
                df::StopSignals::runEmergencyRestores();
                _exit(1);
        }
    }
    const std::string sent = drain(master);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string rest = sent + drain(master);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_LT(WEXITSTATUS(status), 3) << "the game did not draw in the terminal's own way";

    termios after{};
    ASSERT_EQ(tcgetattr(terminal, &after), 0);
    EXPECT_EQ(after.c_lflag, found.c_lflag);
    EXPECT_EQ(after.c_iflag, found.c_iflag);
    EXPECT_EQ(after.c_oflag, found.c_oflag);
    // xterm's alternate screen: entered first, left last.
    const size_t entered = rest.find("\x1b[?1049h");
    const size_t left = rest.rfind("\x1b[?1049l");
    ASSERT_NE(entered, std::string::npos);
    ASSERT_NE(left, std::string::npos) << "the alternate screen was never left";
    EXPECT_GT(left, entered);
    EXPECT_EQ(rest.find("\x1b[?1049h", entered + 1), std::string::npos) << "entered again after";
    // The cursor is shown again (xterm's cnorm).
    EXPECT_NE(rest.find("\x1b[?25h", entered), std::string::npos);
    close(terminal);
    close(master);
}

INSTANTIATE_TEST_SUITE_P(Ways, TerminalWayOut,
                         ::testing::Values(WayOutCase{"Close", WayOut::Close}, WayOutCase{"Exit", WayOut::Exit},
                                           WayOutCase{"EmergencyHooks", WayOut::EmergencyHooks}),
                         caseName<WayOutCase>);

}  // namespace
