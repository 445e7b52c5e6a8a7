#include <gtest/gtest.h>

#include <SFML/System/Err.hpp>

#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "df/Harness.h"

namespace {

// SFML reports a music's failures from the music's own thread, while the game's thread may be
// reporting too: every report must reach the log as one whole line of its own.
TEST(SfmlErrorLogTest, SfmlReportsFromSeveralThreadsArriveAsWholeLines) {
    df::Harness harness;
    ASSERT_EQ(harness.start(), 0);
    constexpr int THREADS = 3;
    constexpr int LINES = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < LINES; ++i) sf::err() << "report " << t << " number " << i << "\n";
        });
    }
    for (std::thread& thread : threads) thread.join();

    std::istringstream lines(harness.logText());
    std::set<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("report ") != std::string::npos) seen.insert(line);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(THREADS * LINES));
    for (int t = 0; t < THREADS; ++t) {
        for (int i = 0; i < LINES; ++i) {
            const std::string line = "SFML: report " + std::to_string(t) + " number " + std::to_string(i);
            EXPECT_TRUE(seen.count(line)) << line;
        }
    }
}

}  // namespace
