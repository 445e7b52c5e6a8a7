#include <gtest/gtest.h>

#include <SFML/System/Err.hpp>

#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FileText.h"
#include "TestFiles.h"
#include "df/LogManager.h"

namespace {

class SfmlErrorLogTest : public ::testing::Test {
protected:
    void TearDown() override { log.shutDown(); }
    std::string fileText() {
        log.flush();
        return readFileText(files.path("game.log"));
    }
    TestFiles files;
    df::LogManager& log = df::LogManager::getInstance();
};

// SFML reports a music's failures from the music's own thread, while the game's thread may be
// reporting too: every report must reach the log as one whole line of its own.
TEST_F(SfmlErrorLogTest, SfmlReportsFromSeveralThreadsArriveAsWholeLines) {
    ASSERT_EQ(log.startUp(files.path("game.log")), 0);
    constexpr int THREADS = 3;
    constexpr int LINES = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < LINES; ++i) sf::err() << "report " << t << " number " << i << "\n";
        });
    }
    for (std::thread& thread : threads) thread.join();

    std::istringstream lines(fileText());
    std::set<std::string> seen;
    for (std::string line; std::getline(lines, line);) seen.insert(line);
    EXPECT_EQ(seen.size(), static_cast<size_t>(THREADS * LINES));
    for (int t = 0; t < THREADS; ++t) {
        for (int i = 0; i < LINES; ++i) {
            const std::string line = "SFML: report " + std::to_string(t) + " number " + std::to_string(i);
            EXPECT_TRUE(seen.count(line)) << line;
        }
    }
}

}  // namespace
