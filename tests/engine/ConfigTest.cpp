/*
 * Checks how settings text becomes a df::Config and which warnings it leaves behind. The tests
 * give parse a string, load a file or fromEnvironment a set of variables, then compare the
 * settings and the wording of the warnings. Values come in layers, the later winning: built-in
 * defaults, the program's own settings file, the player's file, then environment variables. A
 * refused value leaves what the layer below gave. The environment and the working directory belong
 * to the whole process, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SettingLine.h"
#include "TestFiles.h"
#include "df/Config.h"
#include "df/Harness.h"

namespace {

/// Every setting of `actual` against `expected`; the seed counts only where it is used.
void expectSettings(const df::Config& actual, const df::Config& expected) {
    // Fields are compared one by one so that a failure names the setting, and a new setting needs
    // its own line here. The warnings and config_file are not compared; tests that depend on them
    // check them directly.
    EXPECT_EQ(actual.window_width, expected.window_width);
    EXPECT_EQ(actual.window_height, expected.window_height);
    EXPECT_EQ(actual.columns, expected.columns);
    EXPECT_EQ(actual.rows, expected.rows);
    EXPECT_EQ(actual.window_title, expected.window_title);
    EXPECT_EQ(actual.font_file, expected.font_file);
    EXPECT_EQ(actual.window_icon, expected.window_icon);
    EXPECT_EQ(actual.frame_time, expected.frame_time);
    EXPECT_EQ(actual.background_color, expected.background_color);
    EXPECT_EQ(actual.log_file, expected.log_file);
    EXPECT_EQ(actual.has_random_seed, expected.has_random_seed);
    if (expected.has_random_seed) {
        EXPECT_EQ(actual.random_seed, expected.random_seed);
    }
    EXPECT_EQ(actual.display, expected.display);
    EXPECT_EQ(actual.redraw_unchanged, expected.redraw_unchanged);
    EXPECT_EQ(actual.record_file, expected.record_file);
    EXPECT_EQ(actual.replay_file, expected.replay_file);
}

TEST(ConfigTest, DefaultsWithoutAFile) {
    const df::Config config;
    EXPECT_EQ(config.window_width, 1024);
    EXPECT_EQ(config.window_height, 768);
    EXPECT_EQ(config.columns, 80);
    EXPECT_EQ(config.rows, 24);
    EXPECT_EQ(config.window_title, "Dragonfly");
    EXPECT_EQ(config.font_file, "df-font.ttf");
    EXPECT_EQ(config.frame_time, 33);
    EXPECT_EQ(config.background_color, df::BLACK);
    EXPECT_EQ(config.log_file, "dragonfly.log");
    EXPECT_FALSE(config.has_random_seed);
    EXPECT_EQ(config.display, "window");
    EXPECT_FALSE(config.redraw_unchanged);
}

TEST(ConfigTest, EveryKeyIsRead) {
    df::Config config;
    // The lines mix missing, leading and trailing spaces, a comment after a value, a capital in a
    // colour and a Windows line end; none of these may change the stored value.
    config.parse(
        "# a comment line\n"
        "\n"
        "window_width = 640\n"
        "window_height=480\n"
        "  columns =  100   \n"
        "rows = 30 # trailing comment\n"
        "window_title = Deep Down\n"
        "font_file = mono.ttf\n"
        "window_icon = icon.png\n"
        "frame_time = 0\n"
        "background_color = Blue\n"
        "log_file = run.log\n"
        "random_seed = 77\n"
        "redraw_unchanged = 1\n"
        "display = headless\r\n",
        "df-config.txt");
    // GoogleTest evaluates the streamed part only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(config.warnings.empty()) << config.warnings.front();
    df::Config expected;
    expected.window_width = 640;
    expected.window_height = 480;
    expected.columns = 100;
    expected.rows = 30;
    expected.window_title = "Deep Down";
    expected.font_file = "mono.ttf";
    expected.window_icon = "icon.png";
    expected.frame_time = 0;
    expected.background_color = df::BLUE;
    expected.log_file = "run.log";
    expected.has_random_seed = true;
    expected.random_seed = 77;
    expected.display = "headless";
    expected.redraw_unchanged = true;
    expectSettings(config, expected);
}

TEST(ConfigTest, ColoursByNumber) {
    df::Config config;
    config.parse("background_color = 5\n", "df-config.txt");
    EXPECT_EQ(config.background_color, df::MAGENTA);
}

// Each bad line gives one warning naming the file, the line and the key, and keeps the default.
TEST(ConfigTest, BadLinesWarnAndKeepTheDefault) {
    struct {
        const char* line;
        const char* key_named;
    } cases[] = {
        {"colums = 100", "colums"},
        {"columns", "columns"},
        {"columns = ", "columns"},
        {"columns = ten", "columns"},
        {"columns = 0", "columns"},
        {"columns = -5", "columns"},
        {"columns = 12abc", "columns"},
        {"window_width = 99999999999", "window_width"},
        // Past any screen: X11 would stall the window's creation for good.
        {"window_width = 16385", "window_width"},
        {"window_height = 100000", "window_height"},
        {"window_height = 0", "window_height"},
        {"columns = 1001", "columns"},
        {"rows = 2000000000", "rows"},
        {"rows = -0", "rows"},
        {"frame_time = -1", "frame_time"},
        {"frame_time = 86400000", "frame_time"},
        {"background_color = purple", "background_color"},
        {"background_color = 8", "background_color"},
        {"random_seed = -3", "random_seed"},
        {"display = fullscreen", "display"},
        {"log_file =", "log_file"},
        {"redraw_unchanged = 2", "redraw_unchanged"},
        {"redraw_unchanged = yes", "redraw_unchanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        df::Config config;
        // The title line and the blank line put the bad line third, which shows that empty lines
        // are counted. The title equals the default, so the comparison with a fresh Config below
        // still holds.
        config.parse(std::string("window_title = Dragonfly\n\n") + c.line + "\n", "my.cfg");
        ASSERT_EQ(config.warnings.size(), 1u) << c.line;
        const std::string& warning = config.warnings[0];
        EXPECT_NE(warning.find("my.cfg"), std::string::npos) << warning;
        EXPECT_NE(warning.find("line 3"), std::string::npos) << warning;
        EXPECT_NE(warning.find(std::string("'") + c.key_named), std::string::npos) << warning;
        expectSettings(config, df::Config());
    }
}

// These are the last accepted sizes: one more, 16385 pixels or 1001 cells, is refused in
// BadLinesWarnAndKeepTheDefault.
TEST(ConfigTest, TheLargestSizesAreTaken) {
    df::Config config;
    config.parse(
        "window_width = 16384\nwindow_height = 16384\ncolumns = 1000\nrows = 1000\n"
        "frame_time = 1000\n",
        "df-config.txt");
    EXPECT_TRUE(config.warnings.empty()) << config.warnings.front();
    EXPECT_EQ(config.window_width, 16384);
    EXPECT_EQ(config.window_height, 16384);
    EXPECT_EQ(config.columns, 1000);
    EXPECT_EQ(config.rows, 1000);
    EXPECT_EQ(config.frame_time, 1000);
}

// A line that is not UTF-8 text (a file saved as Latin-1, a binary file) gives one warning that
// names the byte, without the bytes themselves, and changes nothing.
TEST(ConfigTest, LinesThatAreNotTextWarnWithoutRepeatingTheirBytes) {
    // Columns count bytes from 1: the key, the equals sign and its spaces take 15, D is 16, so
    // 0xe9 is at 17. A byte that cannot begin a character is called not UTF-8; a possible first
    // byte with wrong followers starts a broken one. Literals are split where the next character
    // would be read as part of the escape.
    const struct {
        // A std::string, because one line holds a zero byte and a char pointer would end there.
        // That case passes its length for the same reason: 11 characters, the zero byte and a
        // final 0 make 13.
        std::string line;
        const char* fault;
    } cases[] = {
        {"window_title = D\xe9lvix", "byte 0xe9 at column 17 starts a broken UTF-8 character"},
        {"columns = 80\xff", "byte 0xff at column 13 is not UTF-8"},
        {"\x80"
         "columns = 90",
         "byte 0x80 at column 1 is not UTF-8"},
        {"window_title = \xc0\xaf", "byte 0xc0 at column 16 is not UTF-8"},             // overlong '/'
        {"window_title = \xed\xa0\x80", "byte 0xed at column 16 starts a broken"},      // a surrogate
        {"window_title = \xf4\x90\x80\x80", "byte 0xf4 at column 16 starts a broken"},  // > U+10FFFF
        {"window_title = cut\xe2\x82", "byte 0xe2 at column 19 starts a broken"},
        {std::string("columns = 9\0"
                     "0",
                     13),
         "byte 0x00 at column 12 is a control character"},
        {"window_title = \x1b[31mred", "byte 0x1b at column 16 is a control character"},
        {"rows = 30\x7f", "byte 0x7f at column 10 is a control character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        df::Config config;
        config.parse("rows = 24\n\n" + c.line + "\n", "my.cfg");
        ASSERT_EQ(config.warnings.size(), 1u);
        const std::string& warning = config.warnings[0];
        // rfind from position 0 can match only at the start, so this asks whether the warning
        // begins with the file and line.
        EXPECT_EQ(warning.rfind("my.cfg line 3: ", 0), 0u) << warning;
        EXPECT_NE(warning.find(c.fault), std::string::npos) << warning;
        // The warning goes through the text check itself, so a raw byte copied from the line would
        // be found here.
        EXPECT_EQ(df::findTextFault(warning), "") << warning;
        expectSettings(config, df::Config());  // "rows = 24" is the default too
    }
}

TEST(ConfigTest, UnicodeTextAByteOrderMarkTabsAndWindowsLineEndsAreFine) {
    df::Config config;
    // The byte order mark is three bytes in front of the first key; left in place, it would make
    // that key unknown. The tab after the equals sign and the carriage return must not stay in the
    // title.
    config.parse(
        "\xEF\xBB\xBF"
        "columns = 90\r\n"
        "window_title =\tD\xc3\xa9lvix \xe2\x9c\x93 \xf0\x9f\x97\x9d\r\n",
        "df-config.txt");
    EXPECT_TRUE(config.warnings.empty()) << config.warnings.front();
    EXPECT_EQ(config.columns, 90);
    EXPECT_EQ(config.window_title, "D\xc3\xa9lvix \xe2\x9c\x93 \xf0\x9f\x97\x9d");
}

// Some editors end lines in a carriage return alone: those are lines too, and no carriage return
// of them reaches a warning.
TEST(ConfigTest, LinesEndedByCarriageReturnsAloneAreLines) {
    df::Config config;
    config.parse("columns = 90\rrows = 30\r\rspeed = 3\rwindow_title = Cave\r", "df-config.txt");
    EXPECT_EQ(config.columns, 90);
    EXPECT_EQ(config.rows, 30);
    EXPECT_EQ(config.window_title, "Cave");
    EXPECT_EQ(config.warnings, std::vector<std::string>{"df-config.txt line 4: unknown key 'speed'; line ignored"});
}

// A line of any length gives a warning of a few words: the key or value is cut, on a whole
// character, and its length given.
TEST(ConfigTest, AHugeLineGivesAShortWarning) {
    // The first and last lines have no equals sign, the second has an overlong number and the
    // third an overlong unknown key. In the last, a two-byte character fills bytes 60 and 61, so a
    // cut after byte 60 would split it.
    for (const std::string& line :
         {std::string(1000000, 'x'), "columns = " + std::string(100000, '9'),
          "mystery" + std::string(5000, 'k') + " = 1", std::string(59, 'a') + "\xc3\xa9" + std::string(50, 'a')}) {
        df::Config config;
        config.parse(line + "\n", "my.cfg");
        ASSERT_EQ(config.warnings.size(), 1u);
        const std::string& warning = config.warnings[0];
        EXPECT_LT(warning.size(), 160u) << warning;
        EXPECT_NE(warning.find(" bytes)"), std::string::npos) << warning;
        EXPECT_EQ(df::findTextFault(warning), "") << warning;
        EXPECT_EQ(config.columns, 80);
    }
}

TEST(ConfigTest, GoodLinesAroundABadOneStillApply) {
    df::Config config;
    config.parse("rows = 30\nnonsense\ncolumns = 90\n", "df-config.txt");
    EXPECT_EQ(config.warnings.size(), 1u);
    EXPECT_EQ(config.rows, 30);
    EXPECT_EQ(config.columns, 90);
}

TEST(ConfigTest, AKeySetTwiceWarnsNamingBothLinesAndTheLaterValueIsTaken) {
    df::Config config;
    config.parse("columns = 90\nrows = 30\n\ncolumns = 100\n", "my.cfg");
    EXPECT_EQ(config.warnings, std::vector<std::string>{
                                   "my.cfg line 4: key 'columns' was set on line 1 too; this line's value is taken"});
    EXPECT_EQ(config.columns, 100);
    EXPECT_EQ(config.rows, 30);
}

// A file of junk gives a screenful of warnings, then a count: not one warning a line.
TEST(ConfigTest, AtMostTwentyWarningsThenOneLineCountingTheRest) {
    std::string junk;
    for (int line = 0; line < 5000; ++line) junk += "junk\n";
    df::Config config;
    // The good line comes after 5000 bad ones: the limit stops the warnings, not the reading.
    config.parse(junk + "columns = 90\n", "my.cfg");
    // Twenty warnings and one summary make 21, and the summary counts 5000 - 20 = 4980. The ASSERT
    // ends the test on a shorter list, before the fixed indices below are used.
    ASSERT_EQ(config.warnings.size(), df::Config::MAX_WARNINGS + 1);
    EXPECT_EQ(config.warnings[19], "my.cfg line 20: key 'junk' has no '= value'; line ignored");
    EXPECT_EQ(config.warnings[20], "my.cfg: 4980 more warnings like these not shown");
    EXPECT_EQ(config.columns, 90);
}

// No title bar shows more, and megabytes of title make the X server end the game.
TEST(ConfigTest, AWindowTitleOfMoreThan256CharactersKeepsTheDefault) {
    std::string longest;
    // 256 characters of two bytes are 512 bytes, so the title passes only if the limit counts
    // characters and not bytes.
    for (int character = 0; character < 256; ++character) longest += "\xc3\xa9";  // two bytes each
    df::Config config;
    config.parse("window_title = " + longest + "\n", "my.cfg");
    EXPECT_TRUE(config.warnings.empty());
    EXPECT_EQ(config.window_title, longest);

    // One more character makes 257. A title over the limit is refused whole, not cut, so the
    // default stays.
    df::Config too_long;
    too_long.parse("window_title = " + longest + "x\n", "my.cfg");
    EXPECT_EQ(too_long.warnings,
              std::vector<std::string>{"my.cfg line 1: a window_title of 257 characters, more than the 256 a "
                                       "title may have; default kept"});
    EXPECT_EQ(too_long.window_title, "Dragonfly");
}

// Fixture for tests that use real files and environment variables. A variable left set would reach
// later fromEnvironment calls in the same process, so TearDown, which GoogleTest also runs after a
// failed ASSERT, removes them. A test that sets a further variable must add it there.
class ConfigFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        unsetenv("DRAGONFLY_CONFIG");
        unsetenv("DRAGONFLY_LOG");
        unsetenv("DRAGONFLY_DISPLAY");
        unsetenv("DRAGONFLY_SEED");
        unsetenv("DRAGONFLY_RECORD");
    }
    TestFiles files;
};

TEST_F(ConfigFileTest, TheFileNamedByTheEnvironmentIsRead) {
    const std::string path = files.write("game.cfg", "rows = 40\nframe_time = 5\n");
    setenv("DRAGONFLY_CONFIG", path.c_str(), 1);
    const df::Config config = df::Config::fromEnvironment();
    EXPECT_TRUE(config.warnings.empty());
    EXPECT_EQ(config.rows, 40);
    EXPECT_EQ(config.frame_time, 5);
}

TEST_F(ConfigFileTest, AMissingNamedFileWarnsButAMissingDefaultFileDoesNot) {
    setenv("DRAGONFLY_CONFIG", files.path("absent.cfg").c_str(), 1);
    const df::Config named = df::Config::fromEnvironment();
    ASSERT_EQ(named.warnings.size(), 1u);
    EXPECT_NE(named.warnings[0].find("absent.cfg"), std::string::npos) << named.warnings[0];

    df::Config optional;
    // The false says that the file may be absent; a file named by the variable is required.
    optional.load(files.path("df-config.txt"), false);
    EXPECT_TRUE(optional.warnings.empty());
}

// A directory opens as a stream that reads nothing: it is no configuration either.
TEST_F(ConfigFileTest, ADirectoryNamedAsTheFileWarnsLikeAMissingOne) {
    setenv("DRAGONFLY_CONFIG", files.path("").c_str(), 1);
    const df::Config named = df::Config::fromEnvironment();
    ASSERT_EQ(named.warnings.size(), 1u);
    EXPECT_EQ(named.warnings[0], "cannot read " + files.path("") + ": Is a directory; defaults kept");
}

TEST_F(ConfigFileTest, ADirectoryInPlaceOfTheDefaultFileWarnsToo) {
    const std::string folder = files.path("df-config.txt");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    df::Config config;
    // The false excuses a file that is not there, not one that cannot be read, so the directory
    // still warns.
    config.load(folder, false);
    ASSERT_EQ(config.warnings.size(), 1u);
    EXPECT_EQ(config.warnings[0], "cannot read " + folder + ": Is a directory; defaults kept");
}

// A FIFO would be read forever: it is refused before anything waits for a writer.
TEST_F(ConfigFileTest, AFifoNamedAsTheFileWarnsLikeAMissingOne) {
    const std::string fifo = files.path("df-config.fifo");
    // No writer ever opens this FIFO, so a plain open for reading would block and hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    df::Config config;
    config.load(fifo, true);
    EXPECT_EQ(config.warnings, std::vector<std::string>{"cannot read " + fifo + ": not a regular file; defaults kept"});
}

TEST_F(ConfigFileTest, AFileOfMoreThanAMegabyteIsNotReadAtAll) {
    const std::string path = files.write("df-config.txt", "columns = 90\n");
    // Growing the file keeps its first line and fills the rest with zero bytes. Had it been read,
    // columns would be 90, so the default of 80 shows that nothing was taken from it.
    std::filesystem::resize_file(path, df::Config::MAX_FILE_BYTES + 1);  // sparse: no disk taken
    df::Config config;
    config.load(path, false);
    EXPECT_EQ(config.warnings,
              std::vector<std::string>{path + " is 1048577 bytes, more than the 1048576 a configuration "
                                              "may be; defaults kept"});
    EXPECT_EQ(config.columns, 80);

    // One byte less is exactly the limit, 1048576. The warnings are not checked this time, because
    // the zero bytes behind the first line are not valid settings text.
    std::filesystem::resize_file(path, df::Config::MAX_FILE_BYTES);
    df::Config largest;
    largest.load(path, false);
    EXPECT_EQ(largest.columns, 90) << "a file of the largest size is read";
}

TEST_F(ConfigFileTest, TheLogNamedByTheEnvironmentWinsOverTheFile) {
    const std::string path = files.write("game.cfg", "log_file = from-file.log\n");
    setenv("DRAGONFLY_CONFIG", path.c_str(), 1);
    EXPECT_EQ(df::Config::fromEnvironment().log_file, "from-file.log");
    setenv("DRAGONFLY_LOG", "from-env.log", 1);
    EXPECT_EQ(df::Config::fromEnvironment().log_file, "from-env.log");
}

// The day's run: the launcher names the seed and the recording, over the player's own settings.
TEST_F(ConfigFileTest, TheSeedAndRecordingNamedByTheEnvironmentWinOverTheFile) {
    const std::string path = files.write("game.cfg", "random_seed = 5\nrecord_file = mine.rec\n");
    setenv("DRAGONFLY_CONFIG", path.c_str(), 1);
    // This seed does not fit a signed 32-bit number, so reading it as one would lose it.
    setenv("DRAGONFLY_SEED", "2875956832", 1);
    setenv("DRAGONFLY_RECORD", "/runs/daily.rec", 1);
    const df::Config config = df::Config::fromEnvironment();
    EXPECT_TRUE(config.warnings.empty());
    EXPECT_TRUE(config.has_random_seed);
    EXPECT_EQ(config.random_seed, 2875956832u);
    EXPECT_EQ(config.record_file, "/runs/daily.rec");

    // The refused variable falls back to the file's seed of 5, not to a run without a seed. Its
    // warning begins with the variable's name, as there is no file line to give.
    setenv("DRAGONFLY_SEED", "tomorrow", 1);
    const df::Config bad = df::Config::fromEnvironment();
    EXPECT_EQ(bad.random_seed, 5u) << "a bad seed leaves the file's";
    EXPECT_EQ(bad.warnings,
              std::vector<std::string>{"DRAGONFLY_SEED: bad value 'tomorrow' for key 'random_seed'; not used"});
}

// A player's settings file, wherever it lies, keeps its recordings beside it.
TEST_F(ConfigFileTest, RecordingsNamedInAFileAreFoundBesideIt) {
    struct Case {
        const char* record_line;
        std::string expected;
    };
    // A relative name is joined to the folder of the settings file, an absolute one is kept, and
    // an empty one stays empty and does not become the folder.
    const Case cases[] = {
        {"run.rec", files.path("run.rec")},
        {"old/run.rec", files.path("old/run.rec")},
        {"/elsewhere/run.rec", "/elsewhere/run.rec"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::string path =
            files.write("game.cfg", std::string("record_file = ") + c.record_line + "\nreplay_file = " + c.record_line +
                                        "\nwindow_icon = " + c.record_line);
        df::Config config;
        config.load(path, true);
        EXPECT_EQ(config.record_file, c.expected) << c.record_line;
        EXPECT_EQ(config.replay_file, c.expected) << c.record_line;
        EXPECT_EQ(config.window_icon, c.expected) << c.record_line;
    }
}

/// Runs `body` with the working directory `folder`, then goes back.
static void inFolder(const std::string& folder, const std::function<void()>& body) {
    // The working directory belongs to the whole process. It is restored once body returns, which
    // a failed ASSERT inside it also does; an exception would skip the last line.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    body();
    std::filesystem::current_path(before);
}

// An installed game's own settings (its title and icon) sit beside it; the player's file sets any
// of them again and leaves the others.
TEST_F(ConfigFileTest, TheProgramsOwnSettingsComeFirstAndThePlayersWin) {
    // fromEnvironment looks for this file in the working directory, which is why the checks run
    // through inFolder.
    files.write(df::Config::PROGRAM_SETTINGS_FILE, "window_title = Delvix\nwindow_icon = ../icon.png\n");
    const std::string players = files.write("players.cfg", "window_title = Deep Down\n");
    inFolder(files.path(""), [&] {
        const df::Config alone = df::Config::fromEnvironment();
        EXPECT_TRUE(alone.warnings.empty()) << alone.warnings.front();
        EXPECT_EQ(alone.window_title, "Delvix");
        // Unlike a relative path in the player's file, this one is kept as written and not joined
        // to a folder.
        EXPECT_EQ(alone.window_icon, "../icon.png") << "read from the folder the program runs in";

        setenv("DRAGONFLY_CONFIG", players.c_str(), 1);
        const df::Config mine = df::Config::fromEnvironment();
        EXPECT_EQ(mine.window_title, "Deep Down");
        EXPECT_EQ(mine.window_icon, "../icon.png");
        EXPECT_EQ(mine.config_file, players) << "a recording may not overwrite the player's file";
        // Unset before the last check below, which needs both files out of reach: the variable is
        // gone and inFolder has returned to the earlier folder.
        unsetenv("DRAGONFLY_CONFIG");
    });
    // A game that ships none keeps the engine's own title.
    EXPECT_EQ(df::Config::fromEnvironment().window_title, "Dragonfly");
}

// The menu's "play in a terminal" names the display over the settings file's; a name the program
// has no display for is a warning, not a change.
TEST_F(ConfigFileTest, TheDisplayNamedByTheEnvironmentWinsOverTheFile) {
    setenv("DRAGONFLY_CONFIG", files.write("game.cfg", "frame_time = 5\n").c_str(), 1);
    setenv("DRAGONFLY_DISPLAY", "headless", 1);
    const df::Config named = df::Config::fromEnvironment();
    EXPECT_TRUE(named.warnings.empty()) << named.warnings.front();
    EXPECT_EQ(named.display, "headless");
    EXPECT_EQ(named.frame_time, 5);

    setenv("DRAGONFLY_DISPLAY", "hologram", 1);
    const df::Config unknown = df::Config::fromEnvironment();
    // The file names no display, so what is kept is the default, window.
    EXPECT_EQ(unknown.display, "window");
    EXPECT_EQ(unknown.warnings,
              std::vector<std::string>{"DRAGONFLY_DISPLAY names no display this program has ('hologram'); display "
                                       "'window' kept"});
}

TEST(ConfigTest, WarningsReachTheLogAndStartUpGoesOn) {
    df::Harness harness("rows = 24\nfancy = yes\n");
    ASSERT_EQ(harness.start(), 0);
    const std::string log = harness.logText();
    EXPECT_NE(log.find("harness config line 2: unknown key 'fancy'"), std::string::npos) << log;
}

}  // namespace
