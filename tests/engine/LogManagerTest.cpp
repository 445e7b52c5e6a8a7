#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestFiles.h"
#include "df/LogManager.h"
#include "support/OutputCapture.h"
#include "support/TextFile.h"

namespace {

class LogManagerTest : public ::testing::Test {
protected:
    void TearDown() override { log.shutDown(); }
    std::string fileText() {
        log.flush();
        return readFileText(files.path("game.log"));
    }
    TestFiles files;
    df::LogManager& log = df::LogManager::getInstance();
};

TEST_F(LogManagerTest, EveryCallEndsInALineEndOfItsOwnAfterTheTextIntact) {
    ASSERT_EQ(log.startUp(files.path("game.log")), 0);
    EXPECT_EQ(log.writeLog("==Starting %s==", "Delvix"), 20);
    log.writeLog("Exiting level!\n");
    log.writeLog("\n==YOU DIED :(\n ==%s\n", "Coins: 10");
    log.writeLog("%d%% done", 50);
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
    log.setFlush(true);
    log.writeLog("fatal line");
    std::ifstream in(files.path("game.log"));  // read without flushing first
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "fatal line");
}

TEST_F(LogManagerTest, ALogThatCannotBeOpenedIsReportedOnceAndTheGameGoesOn) {
    const std::string bad_path = files.path("no-such-dir/game.log");
    OutputCapture errors(stderr);
    EXPECT_EQ(log.startUp(bad_path), 0);
    EXPECT_EQ(log.writeLog("dropped"), -1);
    log.shutDown();
    EXPECT_EQ(log.startUp(bad_path), 0);
    const std::string stderr_text = errors.takeNew();
    EXPECT_NE(stderr_text.find(bad_path), std::string::npos) << stderr_text;
    EXPECT_EQ(stderr_text.find(bad_path), stderr_text.rfind(bad_path)) << "reported twice: " << stderr_text;
    EXPECT_EQ(log.getPath(), "");
}

TEST_F(LogManagerTest, WritingWithoutAnOpenLogReturnsMinusOne) { EXPECT_EQ(log.writeLog("nothing"), -1); }

TEST_F(LogManagerTest, CaptureKeepsTheLinesInMemory) {
    log.setCapture(true);
    ASSERT_EQ(log.startUp(files.path("game.log")), 0);
    log.writeLog("one");
    log.writeLog("two");
    EXPECT_EQ(log.getCaptured(), "one\ntwo\n");
    log.setCapture(false);
}

}  // namespace
