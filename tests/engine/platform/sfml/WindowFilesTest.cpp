// What the window writes and reads besides pixels: the text dump of a frame, screenshot names,
// the font fallback and SFML's error messages in the log.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>

#include "FrameText.h"
#include "LoggedFolder.h"
#include "ScreenshotFiles.h"
#include "df/LogManager.h"
#include "platform/sfml/FontLoader.h"
#include "platform/sfml/Screenshot.h"
#include "platform/sfml/SfmlErrorsMuted.h"
#include "support/OutputCapture.h"

namespace {

namespace fs = std::filesystem;

/// A fresh directory with the engine log open in it, removed afterwards.
class WindowFilesTest : public LoggedFolderTest {
protected:
    void SetUp() override { openLog("delvix-window-files-"); }

    void touch(const std::string& name) const { std::ofstream(directory / name) << "x"; }
};

TEST(WindowFrameText, LaterDrawsWinAndPositionsRoundToTheNearestCell) {
    const std::vector<df::DrawnCell> frame = {
        {{0.f, 0.f}, 'a', df::WHITE},  {{0.f, 0.f}, 'b', df::WHITE},   // b over a
        {{2.4f, 0.f}, 'c', df::WHITE}, {{2.6f, 1.f}, 'd', df::WHITE},  // rounds to 2 and 3
        {{4.f, 1.f}, '\n', df::WHITE},                                 // never breaks a line
        {{-1.f, 0.f}, 'x', df::WHITE}, {{5.f, 0.f}, 'x', df::WHITE},   // outside: left out
        {{0.f, 2.f}, 'x', df::WHITE},
    };
    EXPECT_EQ(df::frameToText(frame, 5, 2), "b c  \n   d?\n");
}

TEST(WindowFrameText, AnEmptyFrameIsBlankLinesAndNoGridIsNoText) {
    EXPECT_EQ(df::frameToText({}, 3, 2), "   \n   \n");
    EXPECT_EQ(df::frameToText({{{0.f, 0.f}, 'a', df::WHITE}}, 0, 2), "");
}

const std::vector<std::string> SHOT_FILES = {".png", ".txt"};

TEST_F(WindowFilesTest, ScreenshotsAreNumberedFromOneAndNeverOverwritten) {
    const std::string base = (directory / "screenshot-").string();
    // A claim takes the first free number for good, both files made at once.
    EXPECT_EQ(df::claimScreenshotPath(directory.string(), SHOT_FILES), base + "001");
    EXPECT_TRUE(fs::exists(base + "001.png") && fs::exists(base + "001.txt"));
    touch("screenshot-002.png");
    touch("screenshot-003.txt");  // a lone text dump also takes its number
    EXPECT_EQ(df::claimScreenshotPath(directory.string(), SHOT_FILES), base + "004");
    EXPECT_FALSE(fs::exists(base + "003.png")) << "a number half taken is left as it was";
    EXPECT_EQ(readFileText(base + "002.png"), "x") << "an earlier screenshot is left as it was";
    df::releaseScreenshotPath(base + "004", SHOT_FILES);
    EXPECT_FALSE(fs::exists(base + "004.png") || fs::exists(base + "004.txt"));
    EXPECT_EQ(df::claimScreenshotPath((directory / "no-such-folder").string(), SHOT_FILES), "");
}

// Two copies of the game in one folder, pressing F12 at the same moment, each get a name of their
// own: a name is claimed by creating its files, never by looking first.
TEST_F(WindowFilesTest, ClaimsAtTheSameMomentNeverShareAName) {
    constexpr int CLAIMERS = 4;
    constexpr int CLAIMS_EACH = 25;
    std::vector<std::vector<std::string>> claimed(CLAIMERS);
    std::vector<std::thread> claimers;
    for (int claimer = 0; claimer < CLAIMERS; ++claimer) {
        claimers.emplace_back([&, claimer] {
            for (int claim = 0; claim < CLAIMS_EACH; ++claim)
                claimed[claimer].push_back(df::claimScreenshotPath(directory.string(), SHOT_FILES));
        });
    }
    for (std::thread& thread : claimers) thread.join();
    std::set<std::string> names;
    for (const auto& list : claimed) names.insert(list.begin(), list.end());
    EXPECT_EQ(names.size(), static_cast<size_t>(CLAIMERS * CLAIMS_EACH));
    EXPECT_EQ(names.count(""), 0u);
}

TEST(WindowScreenshotFiles, ScreenshotsGoBesideTheLogWhenItIsARegularFile) {
    EXPECT_EQ(df::directoryOf("/var/tmp/game/dragonfly.log"), "/var/tmp/game");
    EXPECT_EQ(df::directoryOf("logs/dragonfly.log"), "logs");
    EXPECT_EQ(df::directoryOf("dragonfly.log"), ".");
    EXPECT_EQ(df::directoryOf(""), ".");
    // A log sent to a device or a FIFO: the screenshots go to the working folder, not into /dev.
    EXPECT_EQ(df::directoryOf("/dev/null"), ".");
    EXPECT_EQ(df::directoryOf("/dev/full"), ".");
}

// A picture that cannot be saved (here: none at all) leaves neither file behind, only a line.
TEST_F(WindowFilesTest, AScreenshotThatCannotBeWrittenLeavesNoFilesBehind) {
    df::priv::ScreenshotShot shot;
    shot.directory = directory.string();
    shot.columns = 3;
    shot.rows = 1;
    EXPECT_EQ(df::priv::writeScreenshot(shot), "");
    EXPECT_EQ(logLinesWith("DisplayManager: Warning! Screenshot '" + (directory / "screenshot-001").string() +
                           "' could not be written: "),
              1)
        << logText();
    for (const auto& entry : fs::directory_iterator(directory))
        EXPECT_EQ(entry.path().filename(), "test.log") << "left behind: " << entry.path();
}

// The folder screenshots go to could not be made (the player's state folder, say): F12 saves
// nothing, and the player is told where it would have gone and why, once however often F12 is pressed.
TEST_F(WindowFilesTest, AScreenshotWithNoFolderToGoToIsSaidOnceOnStandardError) {
    df::priv::ScreenshotShot shot;
    shot.directory = (directory / "state" / "delvix").string();
    shot.width = 2;
    shot.height = 1;
    shot.pixels = std::make_unique<std::uint8_t[]>(8);
    shot.columns = 1;
    shot.rows = 1;
    OutputCapture errors(stderr);
    EXPECT_EQ(df::priv::writeScreenshot(shot), "");
    EXPECT_EQ(df::priv::writeScreenshot(shot), "");
    const std::string line = "DisplayManager: Warning! No screenshot can be written in '" + shot.directory +
                             "': No such file or directory.\n";
    EXPECT_EQ(errors.takeNew(), line);
    EXPECT_EQ(logLinesWith(line.substr(0, line.size() - 1)), 1) << logText();
}

TEST_F(WindowFilesTest, TheWriterSavesEveryShotItWasHandedByTheTimeItFinishes) {
    df::priv::ScreenshotWriter writer;
    for (int shot_number = 0; shot_number < 2; ++shot_number) {
        df::priv::ScreenshotShot shot;
        // As OpenGL reads them: BGRA, the bottom row first (blue, red), then the top (green, white).
        shot.width = 2;
        shot.height = 2;
        shot.pixels.reset(new std::uint8_t[16]{255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255, 255, 255, 255, 255});
        shot.frame = {{{0.f, 0.f}, 'p', df::MAGENTA}};
        shot.columns = 2;
        shot.rows = 1;
        shot.directory = directory.string();
        EXPECT_TRUE(writer.save(std::move(shot)));
    }
    writer.finish();
    for (const char* name : {"screenshot-001", "screenshot-002"}) {
        sf::Image picture;
        ASSERT_TRUE(picture.loadFromFile((directory / (std::string(name) + ".png")).string())) << logText();
        EXPECT_EQ(picture.getPixel(0, 0), sf::Color::Green);
        EXPECT_EQ(picture.getPixel(1, 0), sf::Color::White);
        EXPECT_EQ(picture.getPixel(0, 1), sf::Color::Blue);
        EXPECT_EQ(picture.getPixel(1, 1), sf::Color::Red);
        EXPECT_EQ(readFileText((directory / (std::string(name) + ".txt")).string()), "p \n");
    }
    EXPECT_EQ(logLinesWith("screenshot saved as"), 2) << logText();
}

TEST_F(WindowFilesTest, AMissingFontFallsBackWithOneLogLine) {
    if (!fs::exists(df::priv::FALLBACK_FONT_PATH)) GTEST_SKIP() << "no system font to fall back on";
    sf::Font font;
    const std::string missing = (directory / "no-such-font.ttf").string();
    ASSERT_TRUE(df::priv::loadCellFont(font, missing));
    EXPECT_EQ(logLinesWith(missing), 1) << logText();
    EXPECT_EQ(logLinesWith(df::priv::FALLBACK_FONT_PATH), 1) << logText();
    EXPECT_EQ(logLinesWith("SFML"), 0) << "SFML's own complaint should not be logged too";
}

TEST_F(WindowFilesTest, AFileThatIsNoFontFallsBackToo) {
    if (!fs::exists(df::priv::FALLBACK_FONT_PATH)) GTEST_SKIP() << "no system font to fall back on";
    touch("garbage.ttf");
    sf::Font font;
    ASSERT_TRUE(df::priv::loadCellFont(font, (directory / "garbage.ttf").string()));
    EXPECT_EQ(logLinesWith("garbage.ttf"), 1) << logText();
}

TEST_F(WindowFilesTest, WithNoFontAtAllTheLoadFailsWithOneLine) {
    sf::Font font;
    const std::string missing = (directory / "missing.ttf").string();
    const std::string also_missing = (directory / "also-missing.ttf").string();
    EXPECT_FALSE(df::priv::loadCellFont(font, missing, also_missing));
    EXPECT_EQ(logLinesWith(missing), 1) << logText();
    EXPECT_EQ(logLinesWith(also_missing), 1) << logText();
}

// The window relies on this to keep SFML's complaints off the terminal.
TEST_F(WindowFilesTest, WhileTheLogIsOpenSfmlErrorsBecomeLogLines) {
    sf::err() << "first trouble" << std::endl;
    sf::err() << "second " << 2 << "\n";
    sf::err().flush();
    sf::err() << "third\n";
    EXPECT_EQ(logLinesWith("SFML: first trouble"), 1) << logText();
    EXPECT_EQ(logLinesWith("SFML: second 2"), 1) << logText();
    EXPECT_EQ(logLinesWith("SFML: third"), 1) << logText();
}

// SFML's music streams report from threads of their own, a character at a time.
TEST_F(WindowFilesTest, SfmlErrorsFromSeveralThreadsArriveAsWholeLines) {
    const int lines_each = 400;
    auto report = [](char stream) {
        for (int i = 0; i < lines_each; ++i)
            sf::err() << "stream " << stream << " report " << i << " of the day" << std::endl;
    };
    std::set<std::string> expected;
    for (const char stream : {'A', 'B'})
        for (int i = 0; i < lines_each; ++i)
            expected.insert("SFML: stream " + std::string(1, stream) + " report " + std::to_string(i) + " of the day");
    std::thread first(report, 'A');
    std::thread second(report, 'B');
    first.join();
    second.join();
    std::istringstream lines(logText());
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(expected.erase(line), 1u) << "a mixed or repeated line: " << line;
    EXPECT_TRUE(expected.empty()) << expected.size() << " lines are missing";
}

// The font loader and the screenshot mute SFML while a music stream may be reporting.
TEST_F(WindowFilesTest, MutingSfmlErrorsDropsOnlyThisThreadsLines) {
    std::atomic<bool> muting{true};
    int reports = 0;
    std::thread stream([&] {
        while (muting || reports < 100) sf::err() << "stream report " << reports++ << std::endl;
    });
    for (int i = 0; i < 2000; ++i) {
        const df::priv::SfmlErrorsMuted muted;
        sf::err() << "muted complaint " << i << std::endl;
    }
    muting = false;
    stream.join();
    sf::err() << "heard again" << std::endl;
    EXPECT_EQ(logLinesWith("SFML: stream report "), reports);
    EXPECT_EQ(logLinesWith("muted complaint"), 0);
    EXPECT_EQ(logLinesWith("SFML: heard again"), 1);
}

}  // namespace
