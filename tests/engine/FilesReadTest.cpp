/*
 * Checks how the engine protects the files it reads and how it reports files it cannot use. The
 * fixture builds a small tree of real files and registers it with `df::FilesRead`, which names the
 * kind of file a path leads to, or gives an empty string. The log manager is then given such paths
 * and must drop its lines and leave the files as they were. The last two tests use a full device
 * and a self-referring link to provoke real system errors, and compare the exact text on standard
 * error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestFiles.h"
#include "df/Config.h"
#include "df/FilesRead.h"
#include "df/GameManager.h"
#include "df/LogManager.h"
#include "support/OutputCapture.h"
#include "support/TextFile.h"

namespace {

namespace fs = std::filesystem;

// A folder of files the game reads: a replay, and an assets folder with a music in a subfolder.
class FilesReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(files.path("assets/music"));
        // Stays empty: it serves as the current folder for the relative names, and as a path that
        // exists but is not a file the game reads.
        fs::create_directories(files.path("run"));
        replay = files.write("run.rec", "df-recording version 1 seed 3\nend 0\n");
        title = files.write("assets/title-spr.txt", "width = 1\nheight = 1\nframes = 1\n---\nx\n");
        music = files.write("assets/music/Room.wav", "RIFF not really a music");
        read.add(replay, "the replay file");
        read.addFolder(files.path("assets"), "a file of the assets folder");
    }
    TestFiles files;
    df::FilesRead read;
    std::string replay;
    std::string title;
    std::string music;
};

TEST_F(FilesReadTest, AFileIsFoundByWhatItIsThroughLinksRelativeNamesAndDotDot) {
    fs::create_symlink(music, files.path("link.wav"));
    // A hard link has no target path to resolve, so only comparing the files themselves can match
    // it to the replay.
    fs::create_hard_link(replay, files.path("hard.rec"));
    // The current folder belongs to the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    const fs::path started_in = fs::current_path();
    fs::current_path(files.path("run"));
    struct Case {
        std::string path;
        // Empty when the path is no file the game reads.
        const char* what;
    };
    const Case cases[] = {
        {replay, "the replay file"},
        {"../run.rec", "the replay file"},
        {files.path("run/../run.rec"), "the replay file"},
        {files.path("hard.rec"), "the replay file"},
        {"../assets/title-spr.txt", "a file of the assets folder"},
        {files.path("link.wav"), "a file of the assets folder"},
        {"../assets/./music/../music/Room.wav", "a file of the assets folder"},
        {"../other.log", ""},  // not there yet: no file the game reads
        {files.path("run"), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(read.whatIs(c.path), c.what) << c.path;
    fs::current_path(started_in);
}

// A link loop inside the assets folder ends the walk instead of running it forever.
TEST_F(FilesReadTest, ALoopOfLinksInTheAssetsFolderIsNoEndlessWalk) {
    // `again` leads back to `assets`, so following it would give `assets/music/again/music/again`
    // and so on without end.
    fs::create_directory_symlink(files.path("assets"), files.path("assets/music/again"));
    EXPECT_EQ(read.whatIs(music), "a file of the assets folder");
    // A path that matches nothing is asked for too, since a search that finds its file could stop
    // before it ever meets the loop.
    EXPECT_EQ(read.whatIs(files.write("elsewhere.log", "x")), "");
}

TEST_F(FilesReadTest, ALogNamingAFileTheGameReadsIsRefusedBeforeItIsOpenedAndTheFileKept) {
    df::LogManager& log = df::LogManager::getInstance();
    fs::create_symlink(title, files.path("title-link.txt"));
    for (const std::string& path :
         {replay, files.path("title-link.txt"), files.path("assets/music/../music/Room.wav")}) {
        // Read before `startUp()`, because opening a file for writing can already empty it.
        const std::string kept = readFileText(path);
        OutputCapture errors(stderr);
        // The refusal does not fail the start: it returns 0 so the game can run on, and it is
        // `writeLog()` that reports -1 for each dropped line.
        EXPECT_EQ(log.startUp(path, read), 0);
        EXPECT_EQ(log.writeLog("a line over the file"), -1);
        log.shutDown();
        const std::string what = path == replay ? "the replay file" : "a file of the assets folder";
        // The message quotes the path as it was given, not the file it resolves to, so the link
        // appears under its own name.
        EXPECT_EQ(errors.takeNew(),
                  "LogManager: log file '" + path + "' is " + what + ", which the game reads; log lines are dropped\n");
        EXPECT_EQ(readFileText(path), kept) << path;
    }
}

// A log on a full disk: the player hears of it once, with the reason, and the game goes on.
TEST(LogWriteFailureTest, ALogTheDiskTakesNoMoreIsSaidOnceOnStandardError) {
    df::LogManager& log = df::LogManager::getInstance();
    OutputCapture errors(stderr);
    // On Linux this device opens normally and fails every write for lack of space, so the start
    // succeeds and the trouble comes only with the lines.
    ASSERT_EQ(log.startUp("/dev/full"), 0);
    // Without flushing, lines could wait in a buffer; with it, each of the five meets the error,
    // and still only one message may appear.
    log.setFlush(true);
    for (int line = 0; line < 5; ++line) log.writeLog("line %d", line);
    // Shut down before the text is taken, so a second message at closing would be caught as well.
    log.shutDown();
    EXPECT_EQ(
        errors.takeNew(),
        "LogManager: writing log file '/dev/full' failed: No space left on device; later log lines may be lost\n");
}

TEST(ConfigReadFailureTest, AConfigThatCannotBeReadIsSaidOnStandardErrorWithTheReason) {
    TestFiles files;
    const std::string looped = files.path("df-config.txt");
    // The link points to itself, so opening it fails with the system's own "too many levels"
    // error, whoever runs the test.
    fs::create_symlink(looped, looped);
    df::Config config;
    config.load(looped, true);
    const std::string warning = "cannot read " + looped + ": Too many levels of symbolic links; defaults kept";
    ASSERT_EQ(config.warnings, std::vector<std::string>{warning});
    config.display = "headless";
    config.frame_time = 0;
    config.log_file = files.path("game.log");
    OutputCapture errors(stderr);
    // Capture must be on before `startUp()`: loading only stores the warning in the config, and
    // the start is what writes it out.
    df::LogManager::getInstance().setCapture(true);
    ASSERT_EQ(df::GameManager::getInstance().startUp(config), 0);
    // Taken while the game is still up, before shutting down and switching capture off.
    const std::string captured = df::LogManager::getInstance().getCaptured();
    df::GameManager::getInstance().shutDown();
    df::LogManager::getInstance().setCapture(false);
    EXPECT_EQ(countOf(captured, "Config: " + warning + "\n"), 1) << captured;
    EXPECT_EQ(errors.takeNew(), "Config: " + warning + "\n");
}

}  // namespace
