// The board's smaller parts: the page and its escaping, the rate limit, the page's files, the
// end-of-run line and the command line.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "BoardOptions.h"
#include "BoardPage.h"
#include "RateLimiter.h"
#include "SiteFiles.h"
#include "Verifier.h"
#include "engine/TestFiles.h"

namespace {

// Checks the board's parts one at a time, without a server, a database or a game. A sample entry
// with fixed results feeds the page and the JSON, where only the name changes between tests. The
// rate limiter is given its times by the test, so no test has to wait. The file list is checked on
// a small site built in a temporary folder, and the end-line and command-line parsers are checked
// on good input and on input that is wrong in one way each.
RunEntry entryNamed(const std::string& name) {
    RunEntry entry;
    entry.id = 7;
    entry.name = name;
    entry.coins = 12;
    entry.time_survived = 40;
    entry.max_level = 2;
    return entry;
}

TEST(BoardPageTest, NamesAreTextOnThePageAndInJson) {
    // The name already holds an &amp;amp; of its own, to show that text which looks escaped is
    // escaped once more and not taken as done.
    const std::string hostile = "<img src=x onerror=\"alert('1')\">&amp;";
    const std::string page = boardHtml({{"2026-12-31", 2875956832, {entryNamed(hostile)}}});
    // The page has no image of its own, so one found here could come from nowhere but the name.
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_NE(page.find("&lt;img src=x onerror=&quot;alert(&#39;1&#39;)&quot;&gt;&amp;amp;"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"/api/runs/7.rec\">"), std::string::npos);

    const nlohmann::json board = nlohmann::json::parse(boardJson("2026-12-31", 2875956832, {entryNamed(hostile)}));
    // JSON carries the name unchanged; escaping for HTML belongs to the page alone.
    EXPECT_EQ(board["entries"][0]["name"], hostile);
    EXPECT_EQ(board["entries"][0]["coins"], 12);
    // This seed is above 2147483647, so it would not survive a trip through a signed 32-bit
    // number.
    EXPECT_EQ(board["seed"], 2875956832);
}

TEST(BoardPageTest, TheDaysTableComesFirstAndAnEmptyDaySaysSo) {
    // The days are passed newest first, and the page keeps that order. The first has no entries
    // and must show a sentence in place of rows.
    const std::string page = boardHtml({{"2026-12-31", 1, {}}, {"2026-12-29", 2, {entryNamed("early")}}});
    EXPECT_LT(page.find("2026-12-31"), page.find("2026-12-29"));
    EXPECT_NE(page.find("No run yet."), std::string::npos);
}

TEST(RateLimiterTest, AnAddressMaySendSoManyAMinuteAndThenMoreAsTimeGoesBy) {
    RateLimiter limiter(3);
    // A made-up time, moved forward by hand below, keeps the result independent of how fast the
    // test runs.
    const auto start = RateLimiter::Clock::time_point{} + std::chrono::hours(1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.take("10.0.0.1", start)) << i;
    EXPECT_FALSE(limiter.take("10.0.0.1", start));
    EXPECT_TRUE(limiter.take("10.0.0.2", start)) << "each address has its own";
    // At 3 a minute one comes back every 20 seconds. After 10 seconds only half of one is there,
    // so this is refused; the refusal must not set back the wait, as 21 seconds after the start
    // one is taken.
    EXPECT_FALSE(limiter.take("10.0.0.1", start + std::chrono::seconds(10)));
    EXPECT_TRUE(limiter.take("10.0.0.1", start + std::chrono::seconds(21))) << "one a 20 seconds comes back";
    // A limit of 0 means no limit.
    RateLimiter unlimited(0);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(unlimited.take("10.0.0.1", start));
}

TEST(SiteFilesTest, ServesOnlyThePagesOwnFilesByTheirExactNames) {
    TestFiles files;
    const std::string site = files.path("site");
    std::filesystem::create_directories(site + "/assets");
    std::filesystem::create_directories(site + "/.git");
    // Four of these eight are to be served. The others are in a hidden folder, hidden themselves,
    // or have an ending that is not served.
    for (const char* name : {"index.html", "delvix.js", "delvix.wasm", "assets/Coin.wav", ".git/config.txt",
                             ".hidden.js", "CMakeCache.txt.in", "build.ninja"}) {
        std::ofstream(site + "/" + name) << name;
    }
    // Lies beside the site folder, so a path that climbs out with .. would reach it.
    std::ofstream(files.path("secret.txt")) << "secret";
    const SiteFiles page(site);
    EXPECT_EQ(page.size(), 4u);
    ASSERT_TRUE(page.find("/"));
    EXPECT_EQ(page.find("/")->path, site + "/index.html");
    EXPECT_EQ(page.find("/delvix.wasm")->content_type, "application/wasm");
    EXPECT_TRUE(page.find("/assets/Coin.wav"));
    // /assets/../index.html and //index.html would lead a file system to a real file, but the
    // lookup compares whole names, and letter case counts too.
    for (const char* refused : {"/assets", "/assets/", "/.git/config.txt", "/.hidden.js", "/build.ninja",
                                "/../secret.txt", "/assets/../index.html", "//index.html", "/INDEX.HTML"}) {
        EXPECT_FALSE(page.find(refused)) << refused;
    }
    // No folder given and a folder that does not exist both give an empty list, not an error.
    EXPECT_EQ(SiteFiles("").size(), 0u);
    EXPECT_EQ(SiteFiles(files.path("none")).size(), 0u);
}

TEST(RunResultTest, TakesTheFirstEndOfRunLineInTheGamesOwnFormOnly) {
    // Two valid lines, of which the second has the higher result: the first must win by its place.
    const auto result = firstRunResult(
        "You died \xe2\x80\x94 5 coins; 26 time survived; 1 max level reached.\n"
        "You died \xe2\x80\x94 50 coins; 80 time survived; 4 max level reached.\n");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->coins, 5);
    EXPECT_EQ(result->time_survived, 26);
    EXPECT_EQ(result->max_level, 1);
    // In turn: nothing at all, a plain hyphen for the long dash, a space after the full stop, a
    // negative number, and a number too large for 32 bits.
    for (const char* not_one : {"", "You died - 5 coins; 26 time survived; 1 max level reached.\n",
                                "You died \xe2\x80\x94 5 coins; 26 time survived; 1 max level reached. \n",
                                "You died \xe2\x80\x94 -5 coins; 26 time survived; 1 max level reached.\n",
                                "You died \xe2\x80\x94 9999999999 coins; 26 time survived; 1 max level reached.\n"}) {
        EXPECT_FALSE(firstRunResult(not_one)) << not_one;
    }
}

TEST(BoardOptionsTest, ReadsTheCommandLineAndSaysWhatIsWrong) {
    // Arrays and not literals, because argv holds pointers to characters that may be changed.
    char program[] = "delvix-board", listen[] = "--listen", address[] = "127.0.0.1:0", db[] = "--db",
         url[] = "postgresql://board@/board", slots[] = "--replay-slots", two[] = "2", bad_port[] = "127.0.0.1:x",
         unknown[] = "--verbose";
    char* good[] = {program, listen, address, db, url, slots, two};
    BoardOptions options;
    // The parser returns nothing when all is well and the message to show when it is not.
    ASSERT_FALSE(BoardOptions::parse(7, good, options));
    EXPECT_EQ(options.host, "127.0.0.1");
    // Port 0 is accepted; to the system it means any free port.
    EXPECT_EQ(options.port, 0);
    EXPECT_EQ(options.db, "postgresql://board@/board");
    EXPECT_EQ(options.replay_slots, 2);
    // Not on the command line above, so this is the default.
    EXPECT_EQ(options.runs_per_minute, 30);

    char* no_port[] = {program, listen, bad_port};
    EXPECT_EQ(BoardOptions::parse(3, no_port, options), "--listen takes ADDRESS:PORT, such as 127.0.0.1:8080");
    char* no_value[] = {program, db};
    // The option stands last, so there is no argument left to take as its value.
    EXPECT_EQ(BoardOptions::parse(2, no_value, options), "'--db' needs a value");
    char* not_known[] = {program, unknown, two};
    EXPECT_EQ(BoardOptions::parse(3, not_known, options), "unknown option '--verbose'");
}

}  // namespace
