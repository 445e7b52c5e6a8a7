/*
 * Drives the engine's log through real files in a test folder: what is written, when it reaches
 * the file, and what happens when the file cannot be had. The log is one object for the whole
 * process, so each test starts it itself and the fixture shuts it down afterwards. Where a start
 * goes wrong, the tests read standard error, because the game is meant to carry on with a return
 * of 0 and a single message.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "OtherCopy.h"
#include "TestFiles.h"
#include "df/LogManager.h"
#include "support/OutputCapture.h"
#include "support/TextFile.h"

namespace {

class LogManagerTest : public ::testing::Test {
protected:
    // Runs after a failed test too, so an open log does not leak into the next one.
    void TearDown() override { log.shutDown(); }
    std::string fileText() {
        // Written lines may still sit in a buffer, so they are pushed out before the file is read.
        log.flush();
        return readFileText(files.path("game.log"));
    }
    TestFiles files;
    df::LogManager& log = df::LogManager::getInstance();
};

TEST_F(LogManagerTest, EveryCallEndsInALineEndOfItsOwnAfterTheTextIntact) {
    ASSERT_EQ(log.startUp(files.path("game.log")), 0);
    // The return value counts the added line end: 11 + 6 + 2 characters of text and 1 more make
    // 20.
    EXPECT_EQ(log.writeLog("==Starting %s==", "Delvix"), 20);
    log.writeLog("Exiting level!\n");
    log.writeLog("\n==YOU DIED :(\n ==%s\n", "Coins: 10");
    log.writeLog("%d%% done", 50);
    // The three line ends after "level!" are the text's own, the one added by the call, and the
    // one that opens the next text.
    EXPECT_EQ(fileText(), "==Starting Delvix==\nExiting level!\n\n\n==YOU DIED :(\n ==Coins: 10\n\n50% done\n");
}

TEST_F(LogManagerTest, StartingAgainTruncatesTheFile) {
    ASSERT_EQ(log.startUp(files.path("game.log")), 0);
    log.writeLog("old run");
    log.shutDown();
    ASSERT_EQ(log.startUp(files.path("game.log")), 0);
    log.writeLog("new run");
    EXPECT_EQ(fileText(), "new run\n");
}

TEST_F(LogManagerTest, WithFlushOnEveryLineIsInTheFileAtOnce) {
    ASSERT_EQ(log.startUp(files.path("game.log")), 0);
    // fileText() would hide a missing flush, since it flushes by itself; that is why this test
    // reads the file directly.
    log.setFlush(true);
    log.writeLog("fatal line");
    std::ifstream in(files.path("game.log"));  // read without flushing first
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "fatal line");
}

// Said once as the log starts, not once a dropped line; a start after a shut-down is a new one.
TEST_F(LogManagerTest, ALogThatCannotBeOpenedIsReportedOnceAsItStartsAndTheGameGoesOn) {
    // The folder does not exist, so the file cannot be created in it.
    const std::string bad_path = files.path("no-such-dir/game.log");
    OutputCapture errors(stderr);
    for (int start = 1; start <= 2; ++start) {
        EXPECT_EQ(log.startUp(bad_path), 0);
        EXPECT_EQ(log.writeLog("dropped"), -1);
        EXPECT_EQ(log.writeLog("dropped too"), -1);
        // Taken after both dropped lines, so a message for each drop would raise the count above
        // one. Each round sees only its own output.
        const std::string stderr_text = errors.takeNew();
        EXPECT_NE(stderr_text.find(bad_path), std::string::npos) << "start " << start << ": " << stderr_text;
        EXPECT_EQ(countOf(stderr_text, "\n"), 1) << "start " << start << ": " << stderr_text;
        EXPECT_EQ(log.getPath(), "");
        log.shutDown();
    }
}

// Two copies of the game started in one folder: the second logs beside the first, not over it.
TEST_F(LogManagerTest, ALogAnotherCopyHoldsIsLeftAloneAndTheNextFreeNameTaken) {
    const std::string held = files.write("game.log", "the first copy's lines\n");
    // The lock belongs to this opening of the file and not to the process, so the log meets it as
    // a conflict even though both live in one test program.
    const OtherCopy first(held);
    ASSERT_TRUE(first.holds());
    // The file is created by being opened, so the second name is taken too and the log has to go
    // on to the third.
    const OtherCopy second(files.path("game-2.log"));
    ASSERT_TRUE(second.holds());
    OutputCapture errors(stderr);
    EXPECT_EQ(log.startUp(held), 0);
    EXPECT_EQ(errors.takeNew(), "LogManager: log file '" + held +
                                    "' is in use by another copy of the game; this one logs to '" +
                                    files.path("game-3.log") + "'\n");
    EXPECT_EQ(log.getPath(), files.path("game-3.log"));
    log.writeLog("the third copy's line");
    log.flush();
    // A normal start empties its file, so unchanged text shows that the held one was not truncated
    // before the lock was tested.
    EXPECT_EQ(readFileText(held), "the first copy's lines\n");
    EXPECT_EQ(readFileText(files.path("game-3.log")), "the third copy's line\n");
}

TEST_F(LogManagerTest, WhenEveryNameIsHeldLinesAreDroppedWithOneLine) {
    // Kept through pointers because a holder cannot be copied; all of them must live until the end
    // of the test, as destroying one closes its file and frees the name.
    std::vector<std::unique_ptr<OtherCopy>> copies;
    copies.push_back(std::make_unique<OtherCopy>(files.path("game.log")));
    // Numbering starts at 2 because the plain name stands for the first copy, so MAX_COPIES names
    // are held in all.
    for (int copy = 2; copy <= df::LogManager::MAX_COPIES; ++copy) {
        copies.push_back(std::make_unique<OtherCopy>(files.path("game-" + std::to_string(copy) + ".log")));
    }
    OutputCapture errors(stderr);
    EXPECT_EQ(log.startUp(files.path("game.log")), 0);
    EXPECT_EQ(log.writeLog("dropped"), -1);
    const std::string stderr_text = errors.takeNew();
    EXPECT_EQ(countOf(stderr_text, "\n"), 1) << stderr_text;
    EXPECT_NE(stderr_text.find("are in use by other copies of the game; log lines are dropped"), std::string::npos)
        << stderr_text;
}

// Opening a FIFO for writing waits for a reader: the game would hang before its window.
TEST_F(LogManagerTest, AFifoNobodyReadsIsNotWaitedFor) {
    const std::string fifo = files.path("game.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    OutputCapture errors(stderr);
    EXPECT_EQ(log.startUp(fifo), 0);
    // This is the system's text for ENXIO, the error that a non-blocking open for writing gives on
    // a FIFO without a reader. A blocking open would hang the test here.
    EXPECT_EQ(errors.takeNew(),
              "LogManager: cannot open log file '" + fifo + "': No such device or address; log lines are dropped\n");
}

TEST_F(LogManagerTest, WritingWithoutAnOpenLogReturnsMinusOne) { EXPECT_EQ(log.writeLog("nothing"), -1); }

TEST_F(LogManagerTest, CaptureKeepsTheLinesInMemory) {
    log.setCapture(true);
    ASSERT_EQ(log.startUp(files.path("game.log")), 0);
    log.writeLog("one");
    log.writeLog("two");
    EXPECT_EQ(log.getCaptured(), "one\ntwo\n");
    // The setting sits on the shared log object, so it is switched off for the tests that follow.
    log.setCapture(false);
}

}  // namespace
