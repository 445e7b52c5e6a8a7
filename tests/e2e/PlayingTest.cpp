// The whole game as a player meets it: the real program in a real window on a desktop with a
// window manager, driven by key presses, seen through its screenshots, heard through OpenAL's
// file-writing device.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LitCells.h"
#include "core/Rules.h"
#include "support/Desktop.h"
#include "support/GameRun.h"
#include "support/GameScreen.h"
#include "support/WaveFile.h"

namespace {

using std::chrono::seconds;

const char* const WINDOW_TITLE = "Dragonfly";
const char* const SHUT_DOWN_LINE = "GameManager::shutDown(): Stopped after ";
const char* const CLOSE_LINE = "InputManager: The window was closed; the game ends after this frame.";

// A shorter frame makes the clock run out in seconds (the run ends some 13 seconds after P),
// yet leaves time for the walk and its screenshots on a slow machine.
const char* const CONFIG = "frame_time = 20\n";

// The default window: 80 x 24 cells of 12.8 x 32 pixels.
const sf::Vector2f ORIGIN(0.f, 0.f);
const sf::Vector2f CELL(12.8f, 32.f);

/// The game on the desktop, started the way a player starts it.
class GameOnTheDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        desktop = Desktop::shared(why);
        ASSERT_NE(desktop, nullptr) << why;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        game = std::make_unique<GameRun>(info->name(), CONFIG);
        // The very file the game reads its title picture from.
        const df::Result parsed =
            df::parseSprite(readFileText(std::string(DELVIX_RUN_DIR "/") + ASSETS_DIR + TITLE_SPRITE_FILE), title);
        ASSERT_TRUE(parsed) << parsed.reason();
    }

    /// Starts the game, waits for its window and its first frame, and gives it the focus.
    void startGame(std::map<std::string, std::optional<std::string>> environment = {{"ALSOFT_DRIVERS", "null"}}) {
        // In a sanitizer build the GL driver's own allocations, freed by nobody at exit, would
        // fill standard error; the game's own leaks are the headless tests' to find.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        environment["ASAN_OPTIONS"] = std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0";
        std::string why;
        ASSERT_TRUE(game->start(environment, why)) << why;
        window = desktop->waitForWindow(WINDOW_TITLE, seconds(60));
        ASSERT_FALSE(window.empty()) << "no window; " << game->process().describeEnd() << "\n"
                                     << game->logText() << game->errorText();
        ASSERT_TRUE(game->waitFor([this] { return logHas("First frame shown"); }, seconds(60))) << game->logText();
        ASSERT_TRUE(desktop->activate(window)) << "the window manager gave the window no focus";
    }

    bool logHas(const std::string& text) const { return game->logText().find(text) != std::string::npos; }

    void press(const std::string& keys) { ASSERT_TRUE(desktop->pressKeys(keys)) << keys; }

    /// Presses F12 and reads the screenshot the game saves.
    Shot screenshot() {
        return takeScreenshot(*desktop, game->process(), [this] { return game->logText(); });
    }

    /// Takes screenshots until one shows what `wanted` looks for (or a minute passes).
    Shot screenshotShowing(const std::function<bool(const Shot&)>& wanted) {
        return ::screenshotShowing(
            *desktop, game->process(), [this] { return game->logText(); }, wanted, seconds(60));
    }

    static bool showsTitle(const Shot& shot) { return !counterValue(shot.grid, LIVES_TAG); }
    static bool showsRun(const Shot& shot) { return counterValue(shot.grid, LIVES_TAG).has_value(); }

    /// The title picture, one of its frames centred on the view, and nothing else.
    void expectTitle(const Shot& shot) {
        ASSERT_EQ(shot.picture.getSize(), sf::Vector2u(1024, 768)) << shot.name;
        ASSERT_EQ(shot.grid.size(), 24u) << shot.name;
        // The picture's middle cell sits on the centre of the view, (40, 12).
        const int column = 40 - title.width / 2;
        const int row = 12 - title.height / 2;
        bool shown = false;
        for (const df::Frame& frame : title.frames) shown = shown || gridShowsOnly(shot.grid, frame, column, row);
        EXPECT_TRUE(shown) << shot.name << " is not the title picture";
        expectLitCells(shot.picture, gridCells(shot.grid, 0, 24, title.color), ORIGIN, CELL);
    }

    /// Rows 0 to 2 hold the three counters with the values the grid shows, each lit in its own
    /// cells and colour; the player's cell is lit in the player's colour.
    void expectRun(const Shot& shot) {
        ASSERT_EQ(shot.picture.getSize(), sf::Vector2u(1024, 768)) << shot.name;
        const std::optional<int> time = counterValue(shot.grid, TIME_TAG);
        const std::optional<int> lives = counterValue(shot.grid, LIVES_TAG);
        const std::optional<int> coins = counterValue(shot.grid, COINS_TAG);
        ASSERT_TRUE(time && lives && coins) << shot.name << " lacks a counter";
        const sf::IntRect hud_rows(0, 0, 1024, 3 * 32);
        expectLitCells(shot.picture, hudCells(*time, *lives, *coins), ORIGIN, CELL, hud_rows);

        const std::optional<sf::Vector2i> player = playerCell(shot.grid);
        ASSERT_TRUE(player) << shot.name << " shows no player";
        const CellArea area =
            areaOf(df::Vector(static_cast<float>(player->x), static_cast<float>(player->y)), ORIGIN, CELL);
        int player_pixels = 0;
        for (unsigned int y = static_cast<unsigned int>(area.top); y < area.bottom; ++y)
            for (unsigned int x = static_cast<unsigned int>(area.left); x < area.right; ++x) {
                const sf::Color pixel = shot.picture.getPixel(x, y);
                if (lit(pixel) && (hasColour(pixel, df::MAGENTA) || hasColour(pixel, df::RED))) ++player_pixels;
            }
        EXPECT_GE(player_pixels, 10) << "the player's 'p' is not drawn in " << shot.name;
    }

    /// Ends the game from the keyboard or the window manager and checks it ended well: status 0,
    /// quiet on standard error, the log complete to the engine's last line.
    void expectCleanEnd() {
        ASSERT_TRUE(game->waitForExit(seconds(60))) << "the game did not end";
        EXPECT_EQ(game->process().exitStatus(), 0) << game->process().describeEnd();
        EXPECT_EQ(game->errorText(), "");
        const std::string log = game->logText();
        const size_t last_line = log.rfind('\n', log.size() - 2);
        EXPECT_EQ(log.compare(last_line + 1, std::string(SHUT_DOWN_LINE).size(), SHUT_DOWN_LINE), 0)
            << "the log does not end with the engine's shut-down:\n"
            << log;
    }

    Desktop* desktop = nullptr;
    std::unique_ptr<GameRun> game;
    std::string window;
    df::Sprite title;
};

struct Walk {
    const char* key;
    int dx, dy;
};

// Out and back in each direction, by arrow and by letter: the player starts on the centre of a
// room at least three cells each way, so every step stays inside it.
const Walk WALKS[] = {{"Right", 1, 0}, {"Left", -1, 0}, {"Down", 0, 1}, {"Up", 0, -1},
                      {"d", 1, 0},     {"a", -1, 0},    {"s", 0, 1},    {"w", 0, -1}};

TEST_F(GameOnTheDesktop, ARunToItsEndThenASecondRunClosedThroughTheWindowManager) {
    // Played on a machine with no sound at all: the music streams keep failing in their own
    // threads the whole time, and the game must stay quiet about it.
    startGame({{"ALSOFT_DRIVERS", "no-such-driver"}});
    expectTitle(screenshot());

    press("p");
    Shot shot = screenshotShowing(showsRun);
    ASSERT_TRUE(showsRun(shot)) << "P started no run";
    expectRun(shot);
    EXPECT_EQ(counterValue(shot.grid, LIVES_TAG), 3);
    EXPECT_EQ(counterValue(shot.grid, COINS_TAG), 0);
    EXPECT_LE(*counterValue(shot.grid, TIME_TAG), 15);

    for (const Walk& walk : WALKS) {
        const sf::Vector2i from = *playerCell(shot.grid);
        const sf::Vector2i to = from + sf::Vector2i(walk.dx, walk.dy);
        press(walk.key);
        shot = screenshotShowing([&](const Shot& s) { return playerCell(s.grid) == to; });
        ASSERT_EQ(playerCell(shot.grid), to) << walk.key << " did not move the player";
    }
    expectRun(shot);
    const int coins = *counterValue(shot.grid, COINS_TAG);
    const int lives = *counterValue(shot.grid, LIVES_TAG);
    const int time_left = *counterValue(shot.grid, TIME_TAG);

    ASSERT_TRUE(game->waitFor([this] { return !game->outputText().empty(); }, seconds(300))) << "the run did not end";
    // One line, exactly as the game prints it, with the coins the HUD showed.
    const std::string output = game->outputText();
    const std::string dash = "You died \xE2\x80\x94 ";
    const std::string coins_part = std::to_string(coins) + " coins; ";
    ASSERT_EQ(output.rfind(dash + coins_part, 0), 0u) << output;
    const int survived = std::atoi(output.c_str() + dash.size() + coins_part.size());
    const std::string message = coins_part + std::to_string(survived) + " time survived; 1 max level reached.";
    ASSERT_EQ(output, dash + message + "\n");
    // The clock: the first level's time, one unit a tick; then a life every few ticks. With
    // `lives` left when the time runs out, the first loss comes 1 to that many ticks later, and
    // the deadly tick itself is not counted. Coins short of the first bonus have earned no time.
    constexpr int TICKS_PER_LIFE = LIFE_LOSS_PERIOD / TICK_PERIOD;
    if (coins < TIME_BONUS_EVERY && time_left > 0) {
        EXPECT_GE(survived, FIRST_LEVEL_TIME + TICKS_PER_LIFE * lives - TICKS_PER_LIFE);
        EXPECT_LE(survived, FIRST_LEVEL_TIME + TICKS_PER_LIFE * lives - 1);
    }
    EXPECT_EQ(countOf(game->logText(), "\n==YOU DIED :(\n ==" + message + "\n"), 1) << game->logText();

    shot = screenshotShowing(showsTitle);
    expectTitle(shot);

    press("p");
    shot = screenshotShowing(showsRun);
    ASSERT_TRUE(showsRun(shot)) << "P started no second run";
    expectRun(shot);
    EXPECT_EQ(counterValue(shot.grid, LIVES_TAG), 3);
    EXPECT_EQ(counterValue(shot.grid, COINS_TAG), 0);

    // Alt+F4 is the window manager's: it asks the window to close, as its close button does.
    ASSERT_TRUE(desktop->activate(window));
    press("alt+F4");
    expectCleanEnd();
    EXPECT_EQ(countOf(game->logText(), CLOSE_LINE), 1);
    EXPECT_EQ(game->outputText(), output) << "the closed run printed a line";
    EXPECT_EQ(countOf(game->logText(), "Audio: no audio device could be opened; the game runs silent\n"), 1);
    EXPECT_EQ(countOf(game->logText(), "OpenAL"), 0) << game->logText();
}

TEST_F(GameOnTheDesktop, ClosingTheWindowOnTheTitleEndsTheGame) {
    startGame();
    press("alt+F4");
    expectCleanEnd();
    EXPECT_EQ(countOf(game->logText(), CLOSE_LINE), 1);
    EXPECT_EQ(countOf(game->logText(), "==Starting Delvix=="), 1);
    EXPECT_EQ(game->outputText(), "");
}

TEST_F(GameOnTheDesktop, QOnTheTitleQuitsAndTheMusicIsHeard) {
    // OpenAL writes what it plays into a WAV file, at the pace it would play it.
    const std::string wave = game->path("heard.wav");
    std::ofstream(game->path("alsoft.conf")) << "[general]\ndrivers = wave\n[wave]\nfile = " << wave << "\n";
    startGame({{"ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", game->path("alsoft.conf")}});
    ASSERT_TRUE(game->waitFor([&] { return readWaveFile(wave).seconds() >= 1.5; }, seconds(60)))
        << "OpenAL wrote no sound to " << wave << ": " << readWaveFile(wave).error;
    press("q");
    expectCleanEnd();
    EXPECT_EQ(countOf(game->logText(), CLOSE_LINE), 0) << "Q closed no window";

    const WaveFile heard = readWaveFile(wave);
    ASSERT_EQ(heard.error, "");
    EXPECT_GE(heard.seconds(), 1.5);
    // The room track at full volume: well above silence (-40 dB) and never past full scale.
    EXPECT_GT(heard.rms(), 0.01) << "the title's music is silent";
    EXPECT_LE(heard.peak(), 1.0);
}

}  // namespace
