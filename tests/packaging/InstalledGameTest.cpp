// The game as a player has it once installed: the command in <prefix>/games run from a folder of its
// own, with a home of the test's, and nothing written anywhere but the player's own folders. The
// tree is the one DELVIX_INSTALLED_PREFIX names: made by `cmake --install`, or a Debian package
// unpacked.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <SFML/Graphics/Image.hpp>

#include "core/DailySeed.h"
#include "df/Sprite.h"
#include "support/ChildProcess.h"
#include "support/Desktop.h"
#include "support/GameScreen.h"
#include "support/TextFile.h"
#include "support/TmuxTerminal.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;
using Environment = std::map<std::string, std::optional<std::string>>;

const char* const VERSION_LINE = "Delvix: version " DELVIX_VERSION "\n";

// Every file and folder under `root` with its kind and, for files and folders, size and time of
// change: a tree someone wrote into lists differently.
std::map<std::string, std::string> listing(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const fs::file_type type = entry.symlink_status().type();
        std::string facts = std::to_string(static_cast<int>(type));
        if (type == fs::file_type::regular) facts += " " + std::to_string(entry.file_size());
        if (type == fs::file_type::regular || type == fs::file_type::directory)
            facts += " " + std::to_string(entry.last_write_time().time_since_epoch().count());
        entries[fs::relative(entry.path(), root).string()] = facts;
    }
    return entries;
}

bool waitFor(const std::function<bool()>& condition, seconds limit) {
    const auto give_up = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override {
        const char* named = std::getenv("DELVIX_INSTALLED_PREFIX");
        ASSERT_TRUE(named && *named) << "DELVIX_INSTALLED_PREFIX names no installed tree";
        prefix = named;
        ASSERT_TRUE(fs::is_regular_file(prefix / "games/delvix")) << "nothing installed in " << prefix;
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        scratch = fs::temp_directory_path() / ("delvix-installed-" + std::to_string(getpid()) + "-" + test);
        fs::remove_all(scratch);
        freshFolders();
        before = listing(prefix);
    }

    void TearDown() override {
        game.stop();
        EXPECT_EQ(listing(prefix), before) << "the game wrote into its installed tree " << prefix;
        if (HasFailure()) {
            std::cout << "The test's files are kept in " << scratch << "\n";
            return;
        }
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }

    // An empty home and an empty folder to start from, as for a new player.
    void freshFolders() {
        fs::remove_all(home());
        fs::remove_all(elsewhere());
        fs::create_directories(home());
        fs::create_directories(elsewhere());
    }

    fs::path home() const { return scratch / "home"; }
    fs::path elsewhere() const { return scratch / "elsewhere"; }
    fs::path stateFolder() const { return home() / ".local/state/delvix"; }
    fs::path configFolder() const { return home() / ".config/delvix"; }

    /// Runs the installed command from `elsewhere` with the test's home, none of the player's
    /// folder or game variables but those in `changes`, and audio on OpenAL's null device; with
    /// `arguments` after the command, under `wrapper` (a program and its arguments) when one is given.
    void start(const Environment& changes, const std::vector<std::string>& arguments = {},
               const std::vector<std::string>& wrapper = {}) {
        ChildLaunch launch;
        launch.arguments = wrapper;
        launch.arguments.push_back((prefix / "games/delvix").string());
        launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
        launch.directory = elsewhere().string();
        launch.environment = {{"HOME", home().string()},          {"XDG_STATE_HOME", std::nullopt},
                              {"XDG_CONFIG_HOME", std::nullopt},  {"DRAGONFLY_LOG", std::nullopt},
                              {"DRAGONFLY_CONFIG", std::nullopt}, {"ALSOFT_DRIVERS", "null"}};
        for (const auto& [name, value] : changes) launch.environment[name] = value;
        launch.output_file = (scratch / "stdout.txt").string();
        launch.error_file = (scratch / "stderr.txt").string();
        std::string why;
        ASSERT_TRUE(game.start(launch, why)) << why;
    }

    std::string errorText() const { return readFileText((scratch / "stderr.txt").string()); }

    void expectNothingLeftInTheWorkingFolder() {
        EXPECT_TRUE(fs::is_empty(elsewhere())) << "the game wrote into the folder it was started from";
    }

    fs::path prefix;
    fs::path scratch;
    std::map<std::string, std::string> before;
    ChildProcess game;
};

// A recording of a short run played back headless, recorded again while it plays: which settings
// file was read shows in what is played, and where the log and the new recording land.
TEST_F(InstalledGame, PlaysFromAnyFolderWithThePlayersFilesWhereTheyBelong) {
    const std::string recording = readFileText(DELVIX_REPLAYS_DIR "/level-exits.rec");
    ASSERT_FALSE(recording.empty());
    const std::string settings =
        "display = headless\nframe_time = 0\nreplay_file = play.rec\nrecord_file = again.rec\n";
    struct Case {
        const char* what;
        Environment environment;
        fs::path settings_file;  // where the settings are that must be read
        fs::path log_file;       // where the log must be
    };
    const Case cases[] = {
        {"a new player's home", {}, configFolder() / "df-config.txt", stateFolder() / "dragonfly.log"},
        {"the desktop's folders named",
         {{"XDG_STATE_HOME", (scratch / "state").string()}, {"XDG_CONFIG_HOME", (scratch / "config").string()}},
         scratch / "config/delvix/df-config.txt",
         scratch / "state/delvix/dragonfly.log"},
        // Named from the folder the player starts in, which is not where the game runs.
        {"the player's own log and settings",
         {{"DRAGONFLY_LOG", "../mine/game.log"}, {"DRAGONFLY_CONFIG", "../mine/settings.txt"}},
         elsewhere() / "../mine/settings.txt",
         elsewhere() / "../mine/game.log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshFolders();
        fs::remove_all(scratch / "state");
        fs::remove_all(scratch / "config");
        fs::remove_all(scratch / "mine");
        // The desktop's settings file says something else, so reading it in place of the player's
        // own shows up.
        writeFile(configFolder() / "df-config.txt", "display = headless\nframe_time = 0\nreplay_file = absent.rec\n");
        writeFile(c.settings_file, settings);
        const fs::path beside = c.settings_file.parent_path();
        writeFile(beside / "play.rec", recording);

        start(c.environment);
        ASSERT_TRUE(game.waitForExit(std::chrono::seconds(120))) << "the replay never ended";
        const std::string log = readFileText(c.log_file.string());
        EXPECT_EQ(game.exitStatus(), 0) << game.describeEnd() << "\n" << log << errorText();
        EXPECT_NE(log.find(VERSION_LINE), std::string::npos) << log;
        EXPECT_NE(log.find("Replay of " + (beside / "play.rec").string() + " finished"), std::string::npos) << log;
        const std::string again = readFileText((beside / "again.rec").string());
        EXPECT_EQ(again.substr(0, again.find('\n')), recording.substr(0, recording.find('\n')));
        EXPECT_EQ(again.substr(again.rfind("\nend ")), recording.substr(recording.rfind("\nend ")));
        EXPECT_EQ(errorText(), "");
        expectNothingLeftInTheWorkingFolder();
        if (!c.environment.count("XDG_STATE_HOME") && c.log_file != stateFolder() / "dragonfly.log") {
            EXPECT_FALSE(fs::exists(home() / ".local")) << "a log named by the player needs no state folder";
        }
    }
}

// `delvix daily`: the day's seed, recorded in the player's state folder, and said where.
TEST_F(InstalledGame, TheDaysRunPlaysTheDaysSeedAndIsRecordedBesideTheLog) {
    writeFile(configFolder() / "df-config.txt", "display = headless\nframe_time = 0\nrandom_seed = 7\n");
    const std::string day = CalendarDay::utcDayOf(std::time(nullptr)).toText();
    const fs::path recording = stateFolder() / ("daily-" + day + ".rec");
    start({}, {"daily"});
    ASSERT_TRUE(waitFor([&recording] { return fs::exists(recording) && fs::file_size(recording) > 0; }, seconds(60)))
        << errorText();
    // SIGTERM ends the game as Q does, its recording whole.
    ASSERT_TRUE(game.sendSignal(SIGTERM));
    ASSERT_TRUE(game.waitForExit(seconds(60)));
    // A day turning over in between would give the next day's name, which the test would not find.
    const unsigned int seed = dailySeed(*CalendarDay::parse(day));
    const std::string recorded = readFileText(recording.string());
    EXPECT_EQ(recorded.substr(0, recorded.find('\n')), "df-recording version 1 seed " + std::to_string(seed));
    EXPECT_NE(recorded.find("\nend "), std::string::npos) << "the recording is whole";
    EXPECT_EQ(errorText(), "delvix: the run of " + day + " (seed " + std::to_string(seed) + ") is recorded to " +
                               recording.string() + "\n");
    expectNothingLeftInTheWorkingFolder();
}

// Each size drawn for itself: the room centred with one margin on every side, nothing outside it,
// walls of pure white whole pixels (no grey edge of a scaled picture), the magenta 'p' on its floor.
TEST_F(InstalledGame, TheIconIsTheGamesLookInEverySize) {
    for (const unsigned int size : {32u, 64u, 128u, 256u}) {
        const std::string sized = std::to_string(size) + "x" + std::to_string(size);
        const fs::path file = prefix / "share/icons/hicolor" / sized / "apps/delvix.png";
        SCOPED_TRACE(file);
        sf::Image icon;
        ASSERT_TRUE(icon.loadFromFile(file.string()));
        ASSERT_EQ(icon.getSize(), sf::Vector2u(size, size));
        unsigned int left = size, top = size, right = 0, bottom = 0;
        int player = 0;
        int grey = 0;
        for (unsigned int y = 0; y < size; ++y)
            for (unsigned int x = 0; x < size; ++x) {
                const sf::Color pixel = icon.getPixel(x, y);
                if (pixel.a == 0) continue;
                EXPECT_EQ(pixel.a, 255) << "a half-transparent pixel at " << x << ", " << y;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
                if (pixel.r > 160 && pixel.b > 160 && pixel.g < 60) ++player;
                if (pixel.r == pixel.g && pixel.g == pixel.b && pixel.r != 0 && pixel.r != 255) ++grey;
            }
        // An even margin of a sixteenth of the icon.
        EXPECT_EQ(left, size / 16);
        EXPECT_EQ(top, size / 16);
        EXPECT_EQ(size - right, size / 16);
        EXPECT_EQ(size - bottom, size / 16);
        EXPECT_EQ(grey, 0) << "the walls have blurred edges";
        // The walls run round the room, whole and white.
        const unsigned int wall = size / 16;
        for (unsigned int along = left; along < right; ++along)
            for (unsigned int depth = 0; depth < wall; ++depth) {
                EXPECT_EQ(icon.getPixel(along, top + depth), sf::Color::White);
                EXPECT_EQ(icon.getPixel(along, bottom - 1 - depth), sf::Color::White);
                EXPECT_EQ(icon.getPixel(left + depth, along), sf::Color::White);
                EXPECT_EQ(icon.getPixel(right - 1 - depth, along), sf::Color::White);
            }
        EXPECT_GE(player, static_cast<int>(size * size / 40));
        EXPECT_EQ(icon.getPixel(size / 2, top + wall), sf::Color::Black) << "no floor inside the walls";
    }
}

// The menu entry's second action opens the desktop's terminal emulator with the game in it: run in
// a real terminal, its command plays the installed game there whatever the player's settings say.
TEST_F(InstalledGame, PlayInATerminalPlaysTheInstalledGameInTheTerminal) {
    const std::string desktop_entry = readFileText((prefix / "share/applications/delvix.desktop").string());
    const std::string action = "\n[Desktop Action terminal]\nName=Play in a terminal\nExec=";
    const size_t exec = desktop_entry.find(action);
    ASSERT_NE(exec, std::string::npos) << desktop_entry;
    const size_t from = exec + action.size();
    const std::string command = desktop_entry.substr(from, desktop_entry.find('\n', from) - from);
    const std::string emulator = "x-terminal-emulator -e ";
    ASSERT_EQ(command.rfind(emulator, 0), 0u) << command;

    writeFile(configFolder() / "df-config.txt", "display = window\n");
    TmuxTerminal terminal(scratch.string());
    const std::string shell = "cd '" + elsewhere().string() + "' && PATH='" + (prefix / "games").string() +
                              "':$PATH HOME='" + home().string() +
                              "' ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 env -u XDG_STATE_HOME -u "
                              "XDG_CONFIG_HOME -u DRAGONFLY_LOG -u DRAGONFLY_CONFIG " +
                              command.substr(emulator.size()) + "; echo \"ended with $?\"; sleep 600";
    std::string why;
    ASSERT_TRUE(terminal.start(100, 30, shell, why)) << why;
    const auto shows = [&](const char* part) {
        return terminal.waitForScreen([&](const std::string& screen) { return screen.find(part) != std::string::npos; },
                                      seconds(60));
    };
    const fs::path log = stateFolder() / "dragonfly.log";
    ASSERT_TRUE(shows("P - play")) << "no title screen in the terminal:\n"
                                   << terminal.screen() << readFileText(log.string());
    ASSERT_TRUE(terminal.sendKeys({"q"}));
    ASSERT_TRUE(shows("ended with 0")) << terminal.screen() << readFileText(log.string());
    EXPECT_NE(readFileText(log.string()).find("==Starting Delvix=="), std::string::npos);
    expectNothingLeftInTheWorkingFolder();
}

/// The installed game in a real window on the test program's desktop.
class InstalledGameOnTheDesktop : public InstalledGame {
protected:
    void SetUp() override {
        InstalledGame::SetUp();
        if (HasFatalFailure()) return;
        std::string why;
        desktop = Desktop::shared(why);
        ASSERT_NE(desktop, nullptr) << why;
    }

    std::string logText() const { return readFileText((stateFolder() / "dragonfly.log").string()); }

    /// Presses F12 and reads the screenshot the game saves.
    Shot screenshot() {
        return takeScreenshot(*desktop, game, [this] { return logText(); });
    }

    /// Screenshots until one shows what `wanted` looks for, or `limit` passes.
    Shot screenshotShowing(const std::function<bool(const Shot&)>& wanted, seconds limit) {
        return ::screenshotShowing(
            *desktop, game, [this] { return logText(); }, wanted, limit);
    }

    /// What xprop says of `property` on the window, or "" when it cannot be asked.
    std::string windowProperty(const std::string& window, const std::string& property) {
        ChildProcess xprop;
        ChildLaunch launch;
        launch.arguments = {"xprop", "-id", window, property};
        launch.output_file = (scratch / "xprop.txt").string();
        launch.error_file = (scratch / "xprop-errors.txt").string();
        std::string why;
        if (!xprop.start(launch, why) || !xprop.waitForExit(std::chrono::seconds(30))) return "";
        return readFileText(launch.output_file);
    }

    /// The window's name on the taskbar and its picture there: the title asked for, the installed
    /// game's class (as the menu entry's StartupWMClass names it) and the 64-pixel icon.
    void expectTheGamesOwnWindow(const std::string& window, const std::string& title) {
        EXPECT_EQ(windowProperty(window, "WM_NAME"), "WM_NAME(STRING) = \"" + title + "\"\n");
        if (title == "Delvix") {
            EXPECT_EQ(windowProperty(window, "WM_CLASS"), "WM_CLASS(STRING) = \"delvix\", \"Delvix\"\n");
        }
        const std::string icon = windowProperty(window, "_NET_WM_ICON");
        EXPECT_NE(icon.find("Icon (64 x 64):"), std::string::npos) << icon.substr(0, 200);
    }

    Desktop* desktop = nullptr;
};

TEST_F(InstalledGameOnTheDesktop, APlayerStartsARunMovesAndQuitsWithTheFilesInTheirFolders) {
    writeFile(configFolder() / "df-config.txt", "frame_time = 20\nrecord_file = run.rec\n");
    df::Sprite title;
    const df::Result parsed =
        df::parseSprite(readFileText((prefix / "share/games/delvix/assets/gamestart-spr.txt").string()), title);
    ASSERT_TRUE(parsed.ok()) << parsed.reason();
    // In a sanitizer build the GL driver's own allocations, freed by nobody at exit, would fill
    // standard error.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    start({{"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0"}});

    const std::string window = desktop->waitForWindow("Delvix", seconds(60));
    ASSERT_FALSE(window.empty()) << "no window; " << game.describeEnd() << "\n" << logText() << errorText();
    ASSERT_TRUE(waitFor([&] { return logText().find("First frame shown") != std::string::npos; }, seconds(60)))
        << logText();
    expectTheGamesOwnWindow(window, "Delvix");
    ASSERT_TRUE(desktop->activate(window));

    const Shot first = screenshot();
    EXPECT_EQ(fs::path(first.name).parent_path(), stateFolder()) << "screenshots go beside the log";
    bool shows_title = false;
    for (const df::Frame& frame : title.frames)
        shows_title = shows_title || gridShowsOnly(first.grid, frame, 40 - title.width / 2, 12 - title.height / 2);
    EXPECT_TRUE(shows_title) << first.name << " is not the title screen";

    ASSERT_TRUE(desktop->pressKeys("p"));
    const auto in_a_run = [](const Shot& shot) { return playerCell(shot.grid).has_value(); };
    const Shot run = screenshotShowing(in_a_run, seconds(60));
    const std::optional<sf::Vector2i> spawn = playerCell(run.grid);
    ASSERT_TRUE(spawn) << "P started no run; " << run.name;
    // A wall may stand on one side; some way out of the spawn cell is always open.
    bool moved = false;
    for (const char* key : {"Left", "Right", "Up", "Down"}) {
        ASSERT_TRUE(desktop->pressKeys(key));
        const auto away = [&](const Shot& shot) {
            const std::optional<sf::Vector2i> now = playerCell(shot.grid);
            return !now || *now != *spawn;
        };
        moved = away(screenshotShowing(away, seconds(5)));
        if (moved) break;
    }
    EXPECT_TRUE(moved) << "no arrow key moved the player";

    // Q quits from the title screen, which comes back when the clock has taken the last life.
    ASSERT_TRUE(
        waitFor([&] { return logText().find("==YOU DIED") != std::string::npos || !game.running(); }, seconds(120)))
        << logText();
    ASSERT_TRUE(desktop->pressKeys("q"));
    ASSERT_TRUE(game.waitForExit(std::chrono::seconds(60))) << "Q did not end the game";
    EXPECT_EQ(game.exitStatus(), 0) << game.describeEnd() << "\n" << errorText();

    const std::string log = logText();
    EXPECT_NE(log.find(VERSION_LINE), std::string::npos) << log;
    EXPECT_NE(log.find("GameManager::shutDown()"), std::string::npos) << log;
    EXPECT_NE(readFileText((scratch / "stdout.txt").string()).find("You died"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(stateFolder() / "screenshot-001.png"));
    EXPECT_TRUE(fs::is_regular_file(stateFolder() / "screenshot-001.txt"));
    const std::string recording = readFileText((configFolder() / "run.rec").string());
    EXPECT_EQ(recording.rfind("df-recording version ", 0), 0u) << "no recording beside the settings";
    EXPECT_NE(recording.find("\nend "), std::string::npos) << "the recording was not closed";
    expectNothingLeftInTheWorkingFolder();
}

// Started as the desktop's menu starts it: in a session of its own with no terminal. Settings that
// ask for the terminal still give a window, with one line saying why; a title of the player's
// own is the window's, with the game's icon still on it.
TEST_F(InstalledGameOnTheDesktop, FromTheMenuTheGameAlwaysShowsItsWindow) {
    const std::string desktop_entry = readFileText((prefix / "share/applications/delvix.desktop").string());
    const size_t exec = desktop_entry.find("\nExec=") + std::string("\nExec=").size();
    ASSERT_EQ(desktop_entry.substr(exec, desktop_entry.find('\n', exec) - exec), "delvix");
    struct Case {
        const char* what;
        const char* settings;
        const char* title;
        int no_terminal_lines;
    };
    const Case cases[] = {
        {"display = terminal", "display = terminal\n", "Delvix", 1},
        {"a title of the player's", "window_title = Deep Down\n", "Deep Down", 0},
    };
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshFolders();
        writeFile(configFolder() / "df-config.txt", c.settings);
        start({{"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0"}}, {}, {"setsid", "-w"});
        const std::string window = desktop->waitForWindow(c.title, seconds(60));
        ASSERT_FALSE(window.empty()) << "no window; " << game.describeEnd() << "\n" << logText() << errorText();
        ASSERT_TRUE(waitFor([&] { return logText().find("First frame shown") != std::string::npos; }, seconds(60)))
            << logText();
        expectTheGamesOwnWindow(window, c.title);
        EXPECT_EQ(countOf(logText(),
                          "DisplayManager: No terminal to play in ('/dev/tty': No such device or "
                          "address); the game opens a window instead.\n"),
                  c.no_terminal_lines)
            << logText();
        ASSERT_TRUE(desktop->activate(window));
        ASSERT_TRUE(desktop->pressKeys("q"));
        ASSERT_TRUE(game.waitForExit(std::chrono::seconds(60))) << "Q did not end the game";
        EXPECT_EQ(game.exitStatus(), 0) << game.describeEnd() << "\n" << errorText();
        game.stop();
    }
}

}  // namespace
