// The game as a player has it once installed: the command in <prefix>/bin run from a folder of its
// own, with a home of the test's, and nothing written anywhere but the player's own folders. The
// tree is the one DELVIX_INSTALLED_PREFIX names: made by `cmake --install`, or a Debian package
// unpacked.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <SFML/Graphics/Image.hpp>

#include "df/Sprite.h"
#include "support/ChildProcess.h"
#include "support/Desktop.h"
#include "support/GameScreen.h"
#include "support/TextFile.h"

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
        ASSERT_TRUE(fs::is_regular_file(prefix / "bin/delvix")) << "nothing installed in " << prefix;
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
    /// folder or game variables but those in `changes`, and audio on OpenAL's null device.
    void start(const Environment& changes) {
        ChildLaunch launch;
        launch.arguments = {(prefix / "bin/delvix").string()};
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

TEST_F(InstalledGame, TheIconIsTheGamesLookInEverySize) {
    for (const unsigned int size : {32u, 64u, 128u, 256u}) {
        const std::string sized = std::to_string(size) + "x" + std::to_string(size);
        const fs::path file = prefix / "share/icons/hicolor" / sized / "apps/delvix.png";
        sf::Image icon;
        ASSERT_TRUE(icon.loadFromFile(file.string())) << file;
        ASSERT_EQ(icon.getSize(), sf::Vector2u(size, size)) << file;
        int player = 0;
        int wall = 0;
        for (unsigned int y = 0; y < size; ++y)
            for (unsigned int x = 0; x < size; ++x) {
                const sf::Color pixel = icon.getPixel(x, y);
                if (pixel.r > 160 && pixel.b > 160 && pixel.g < 60) ++player;
                if (pixel.r > 200 && pixel.g > 200 && pixel.b > 200) ++wall;
            }
        // A 'p' and the walls round it, drawn on black.
        EXPECT_GE(player, static_cast<int>(size * size / 400)) << file;
        EXPECT_GE(wall, static_cast<int>(size * size / 100)) << file;
        EXPECT_EQ(icon.getPixel(0, 0), sf::Color::Black) << file;
    }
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

    Desktop* desktop = nullptr;
};

TEST_F(InstalledGameOnTheDesktop, APlayerStartsARunMovesAndQuitsWithTheFilesInTheirFolders) {
    writeFile(configFolder() / "df-config.txt", "frame_time = 20\nrecord_file = run.rec\n");
    df::Sprite title;
    const df::Result parsed =
        df::parseSprite(readFileText((prefix / "share/delvix/assets/gamestart-spr.txt").string()), title);
    ASSERT_TRUE(parsed.ok()) << parsed.reason();
    // In a sanitizer build the GL driver's own allocations, freed by nobody at exit, would fill
    // standard error.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    start({{"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0"}});

    const std::string window = desktop->waitForWindow("Dragonfly", seconds(60));
    ASSERT_FALSE(window.empty()) << "no window; " << game.describeEnd() << "\n" << logText() << errorText();
    ASSERT_TRUE(waitFor([&] { return logText().find("First frame shown") != std::string::npos; }, seconds(60)))
        << logText();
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

}  // namespace
