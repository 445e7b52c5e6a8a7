// The game in a terminal: the bytes it writes to the terminal per frame, against a naive full
// repaint (clear, then every cell with its colour escapes) of the same first frame, and the CPU the
// real game burns standing still in a run inside a real terminal (tmux).
//   bench_terminal <path of the game> [--smoke]
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchResults.h"
#include "GameWalker.h"
#include "HeadlessGame.h"
#include "ProcStatus.h"
#include "df/DisplayManager.h"
#include "df/FrameSkip.h"
#include "df/Keyboard.h"
#include "platform/terminal/TerminalBackend.h"
#include "support/TmuxTerminal.h"
// Last: curses's macros (KEY_DOWN among them) would rename the engine's own names.
#include <ncursesw/curses.h>

namespace {

namespace fs = std::filesystem;

// The terminal type the byte counts are for: the commonest description there is.
const char* const TERMINAL_TYPE = "xterm";

/// A pseudo-terminal of 80 x 24 cells whose other end this program reads, counting what the
/// game writes to it.
class CountingTerminal {
public:
    CountingTerminal() {
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) return;
        const winsize size{24, 80, 0, 0};
        ioctl(m_master, TIOCSWINSZ, &size);
        m_device = ptsname(m_master);
    }
    ~CountingTerminal() {
        if (m_master >= 0) close(m_master);
    }
    CountingTerminal(const CountingTerminal&) = delete;
    CountingTerminal& operator=(const CountingTerminal&) = delete;

    const std::string& device() const { return m_device; }

    /// The bytes written since the last call. What ncurses writes is in the terminal's queue when
    /// its drawing returns; a short quiet spell after it ends the count.
    long takeWritten() {
        long count = 0;
        char buffer[8192];
        pollfd readable{m_master, POLLIN, 0};
        while (poll(&readable, 1, 5) > 0 && (readable.revents & POLLIN)) {
            const ssize_t got = read(m_master, buffer, sizeof buffer);
            if (got <= 0) break;
            count += got;
        }
        return count;
    }

private:
    int m_master = -1;
    std::string m_device;
};

double median(std::vector<long> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return static_cast<double>(values[values.size() / 2]);
}

double mean(const std::vector<long>& values) {
    if (values.empty()) return -1;
    double sum = 0;
    for (long value : values) sum += static_cast<double>(value);
    return sum / static_cast<double>(values.size());
}

long capabilityLength(const char* name, int first = -1, int second = -1) {
    const char* value = tigetstr(name);
    if (!value || value == reinterpret_cast<char*>(-1)) return 0;
    if (first < 0) return static_cast<long>(std::strlen(value));
    const char* filled = second < 0 ? tiparm(value, first) : tiparm(value, first, second);
    return filled ? static_cast<long>(std::strlen(filled)) : 0;
}

// A full repaint done the naive way on the same terminal: clear, then every row from its start,
// every cell with its foreground and background escapes before its character.
long naiveFullRepaint(const std::vector<std::vector<df::Color>>& colours, df::Color background) {
    long bytes = capabilityLength("clear");
    for (size_t row = 0; row < colours.size(); ++row) {
        bytes += capabilityLength("cup", static_cast<int>(row), 0);
        for (df::Color colour : colours[row])
            bytes += capabilityLength("setaf", colour) + capabilityLength("setab", background) + 1;
    }
    return bytes;
}

struct FrameBytes {
    long first = -1;
    double title = -1;
    double move = -1;
    double still = -1;
    long naive_full = -1;
};

// The game played headless, each frame also drawn by the terminal backend on a counting terminal.
bool measureBytes(bool smoke, FrameBytes& bytes) {
    setenv("TERM", TERMINAL_TYPE, 1);
    CountingTerminal terminal;
    if (terminal.device().empty()) {
        std::fprintf(stderr, "no pseudo-terminal to draw on\n");
        return false;
    }
    HeadlessGame game("bench-terminal.log");
    if (!game.isStarted()) return false;
    df::priv::TerminalBackend backend(terminal.device());
    if (backend.open(game.harness().getConfig()) != 0) {
        std::fprintf(stderr, "the terminal backend did not open on %s\n", terminal.device().c_str());
        return false;
    }
    df::Harness& harness = game.harness();
    // The frames go through the display's rule, as the game's do: an unchanged one is not drawn.
    df::FrameSkip skip;
    const auto drawNextFrame = [&] {
        harness.runFrames(1);
        skip.show(backend, harness.frame(), df::BLACK);
        return terminal.takeWritten();
    };
    terminal.takeWritten();  // what taking the terminal wrote
    bytes.first = drawNextFrame();
    bytes.naive_full = naiveFullRepaint(df::DisplayManager::getInstance().getLastFrameColors(), df::BLACK);

    const int frames = smoke ? 10 : 120;
    std::vector<long> title;
    for (int frame = 0; frame < frames; ++frame) title.push_back(drawNextFrame());
    bytes.title = mean(title);

    harness.tapKeyNext(df::Keyboard::P);
    drawNextFrame();
    std::vector<long> still;
    for (int frame = 0; frame < frames; ++frame) still.push_back(drawNextFrame());
    bytes.still = median(still);

    GameWalker walker(harness);
    std::vector<long> moves;
    for (int frame = 0; frame < frames / 2; ++frame) {
        walker.queueNextKey();
        moves.push_back(drawNextFrame());
    }
    bytes.move = median(moves);
    backend.close();
    return true;
}

bool waitForLog(const std::string& log, const std::string& text, int timeout_ms) {
    for (int waited = 0; waited < timeout_ms; waited += 20) {
        std::ifstream file(log);
        const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (content.find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The real game in a real terminal: P, then standing still. -1 when it did not get that far.
double measureCpuStandingStill(const std::string& program, bool smoke) {
    char pattern[] = "/tmp/delvix-bench-terminal-XXXXXX";
    if (!mkdtemp(pattern)) return -1;
    const std::string dir = pattern;
    const std::string log = dir + "/game.log";
    std::ofstream(dir + "/df-config.txt") << "display = terminal\nlog_file = " << log << "\n";
    // The game replaces the pane's shell, so the pane's process is the game's.
    const std::string game = "cd '" + fs::current_path().string() + "' && DRAGONFLY_CONFIG='" + dir +
                             "/df-config.txt' ALSOFT_DRIVERS=null exec '" + fs::absolute(program).string() + "'";
    double percent = -1;
    {
        TmuxTerminal terminal(dir);
        std::string why;
        if (terminal.start(80, 24, game, why) && waitForLog(log, "First frame shown", 30000) &&
            terminal.sendKeys({"p"}) &&
            terminal.waitForScreen([](const std::string& screen) { return screen.find("Lives") != std::string::npos; },
                                   std::chrono::seconds(30))) {
            // The run's clock (FIRST_LEVEL_TIME units, a second each) lasts past the measuring: 1 s
            // to settle, then the median of three readings of 3.5 s.
            std::this_thread::sleep_for(std::chrono::duration<double>(smoke ? 0.1 : 1.0));
            percent = ProcStatus(terminal.panePid()).cpuPercentMedianOver(smoke ? 1 : 3, smoke ? 0.2 : 3.5);
        } else {
            std::fprintf(stderr, "the game did not start in a terminal: %s\n", why.c_str());
        }
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return percent;
}

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = takeSmokeFlag(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_terminal <path of the game> [--smoke]\n");
        return 2;
    }
    FrameBytes bytes;
    if (!measureBytes(smoke, bytes)) return 1;
    const double cpu = measureCpuStandingStill(argv[1], smoke);
    if (cpu < 0) {
        std::fprintf(stderr, "the game did not start a run in a terminal\n");
        return 1;
    }
    printResult("term_bytes_first", static_cast<double>(bytes.first));
    printResult("term_bytes_naive_full", static_cast<double>(bytes.naive_full));
    printResult("term_bytes_title", bytes.title);
    printResult("term_bytes_move", bytes.move);
    printResult("term_bytes_still", bytes.still);
    printResult("cpu_term_run_pct", cpu);
    return 0;
}
