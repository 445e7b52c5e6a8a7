// A real delvix-board on 127.0.0.1, with a real SQLite file and with a real PostgreSQL the test
// starts itself, sent real recordings of the bot's runs of the day and forged ones.
#include <httplib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "core/DailySeed.h"
#include "df/RecordingFile.h"
#include "support/BoardProcess.h"
#include "support/ChildProcess.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs the real server as a child process and talks to it over HTTP, once for each kind of store.
// A helper lets the bot play a short plan on the seed of the day and returns the recording along
// with what the game printed. The tests send such recordings, or altered copies, and compare the
// answers, the board and the page with what the game said. The fixture gives each test a temporary
// folder and a database, and has to be set up before a board is started. PostgreSQL tests are
// skipped when no such server can be started.
std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A run of the day recorded by the bot (delvix_record), with what the game printed.
struct BotRun {
    // The file's whole content, byte for byte, as it is later sent and compared.
    std::string recording;
    // The game's standard output, which holds the end line the server's result is checked against.
    std::string printed;
};

// Records the plan's goals as a run of today's seed in `folder`.
BotRun recordTodaysRun(const std::string& folder, const std::string& name, const std::string& goals) {
    // The day is taken in UTC and not in local time, so that bot and server agree on the seed
    // wherever the test runs.
    const unsigned int seed = dailySeed(CalendarDay::utcDayOf(std::time(nullptr)));
    const std::string plan = folder + "/" + name + ".plan";
    // The plan is the seed line followed by the goals, and it is closed on disk at the end of this
    // statement, before the bot starts to read it.
    std::ofstream(plan) << "seed " << seed << "\n" << goals;
    ChildLaunch launch;
    launch.arguments = {DELVIX_RECORD, plan, folder + "/" + name + ".rec"};
    launch.directory = folder;
    launch.output_file = folder + "/" + name + ".out";
    launch.error_file = folder + "/" + name + ".err";
    // A log of its own for each run, so that runs recorded in the same folder do not write into
    // one file.
    launch.environment["DRAGONFLY_LOG"] = folder + "/" + name + ".log";
    ChildProcess bot;
    std::string why;
    // These checks do not stop the function, since googletest's fatal ones can be used only where
    // nothing is returned.
    EXPECT_TRUE(bot.start(launch, why)) << why;
    EXPECT_TRUE(bot.waitForExit(std::chrono::seconds(120)));
    EXPECT_EQ(bot.exitStatus(), 0) << readAll(launch.error_file);
    return {readAll(folder + "/" + name + ".rec"), readAll(launch.output_file)};
}

// The recording with the line that starts with `prefix` replaced by `line`.
std::string withLine(const std::string& recording, const std::string& prefix, const std::string& line) {
    // The line break in front ties the prefix to the start of a line: "end " does not match in the
    // middle of one. The very first line has no break before it and so cannot be replaced this
    // way.
    const std::size_t at = recording.find("\n" + prefix);
    EXPECT_NE(at, std::string::npos) << prefix;
    const std::size_t end = recording.find('\n', at + 1);
    // The break before the line and the one after it both stay, so `line` is passed without one.
    // With "a\nend 5\n", prefix "end " and line "end 9" the result is "a\nend 9\n".
    return recording.substr(0, at + 1) + line + recording.substr(end);
}

// The parameter of the tests below: each value is one full pass over the same tests.
enum class Store { Sqlite, Postgres };

// Googletest finds this by the type of its argument, so it has to stay in the namespace of Store.
// Without it messages would not show the store by name.
void PrintTo(Store store, std::ostream* out) { *out << (store == Store::Sqlite ? "SQLite" : "PostgreSQL"); }

class BoardServerTest : public ::testing::TestWithParam<Store> {
protected:
    // The tests of one process run one after another and share this folder name, so each one
    // clears it before use.
    void SetUp() override {
        folder = (fs::temp_directory_path() / ("delvix-board-test-" + std::to_string(getpid()))).string();
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (GetParam() == Store::Postgres) {
            std::string why;
            // Skipping here keeps the test's body from running, but TearDown still runs and
            // removes the folder.
            if (!postgres.start(why)) GTEST_SKIP() << "no PostgreSQL for this test: " << why;
            db = postgres.address();
        } else {
            // The data folder is not made here; at this point it does not exist yet.
            db = folder + "/data/board.sqlite";
        }
    }
    void TearDown() override {
        // With an error code the removal does not throw, so a file that cannot be removed does not
        // fail a test that has passed.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Starts a board on this test's store.
    void startBoard(BoardProcess& board, const std::vector<std::string>& extra = {}, const std::string& name = "a") {
        std::string why;
        // `name` gives each board a folder of its own, which matters once a test runs two at a
        // time.
        ASSERT_TRUE(board.start(DELVIX_BOARD, db, extra, folder + "/board-" + name, why)) << why;
    }

    static httplib::Result send(BoardProcess& board, const std::string& name, const std::string& recording) {
        httplib::Client client(board.address());
        // The answer comes after the server has had the game replay the run, so the client has to
        // wait far longer than for a plain page.
        client.set_read_timeout(std::chrono::seconds(90));
        // Names hold quotes, signs and line breaks, which would break the query if they were not
        // encoded.
        return client.Post(("/api/runs?name=" + httplib::detail::encode_query_param(name)).c_str(), recording,
                           "text/plain");
    }

    static json boardOf(BoardProcess& board) {
        httplib::Client client(board.address());
        const httplib::Result answer = client.Get("/api/board");
        // A result converts to false when no answer came at all; a refusal by the server is still
        // an answer and shows in its status.
        EXPECT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        return json::parse(answer->body);
    }

    // Set in SetUp, together with `db`, which is a file path for SQLite and a server address for
    // PostgreSQL.
    std::string folder;
    std::string db;
    // Started for the PostgreSQL pass alone. As a member it outlives the boards, which are local
    // to the tests, so a board never loses its database while it runs.
    PostgresServer postgres;
};

TEST_P(BoardServerTest, ABotsRunOfTheDayIsTakenWithTheResultTheGamePrinted) {
    // The plan collects a coin and then dies, because a run counts once it has ended in a death.
    const BotRun run = recordTodaysRun(folder, "coin", "wait 15\nstart\ncoin\ndie\nwait 10\n");
    BoardProcess board;
    startBoard(board);

    const httplib::Result taken = send(board, "Ada", run.recording);
    ASSERT_TRUE(taken);
    ASSERT_EQ(taken->status, 201) << taken->body;
    const json entry = json::parse(taken->body);
    // The game printed "You died — C coins; T time survived; L max level reached."
    const std::string printed = "You died \xe2\x80\x94 " + std::to_string(entry["coins"].get<int>()) + " coins; " +
                                std::to_string(entry["time_survived"].get<int>()) + " time survived; " +
                                std::to_string(entry["max_level"].get<int>()) + " max level reached.\n";
    // The line is rebuilt from the server's numbers and must equal the whole output, so the replay
    // found the same result and the game printed nothing else.
    EXPECT_EQ(run.printed, printed);
    EXPECT_GE(entry["coins"].get<int>(), 1) << "the bot took a coin";
    EXPECT_EQ(entry["seed"], dailySeed(CalendarDay::utcDayOf(std::time(nullptr))));
    EXPECT_EQ(entry["name"], "Ada");

    const json listed = boardOf(board);
    ASSERT_EQ(listed["entries"].size(), 1u);
    // The identifier ties the row on the board to the answer the sender got.
    EXPECT_EQ(listed["entries"][0]["id"], entry["id"]);
    EXPECT_EQ(listed["entries"][0]["coins"], entry["coins"]);

    // The recording comes back as it was sent, for the page to play.
    httplib::Client client(board.address());
    // The path is made from the identifier in the answer, such as /api/runs/7.rec for 7.
    const httplib::Result recording =
        client.Get(("/api/runs/" + std::to_string(entry["id"].get<long long>()) + ".rec").c_str());
    ASSERT_TRUE(recording);
    EXPECT_EQ(recording->status, 200);
    EXPECT_EQ(recording->body, run.recording);

    // Sent again, by anyone, it is the same one entry.
    const httplib::Result again = send(board, "Eve", run.recording);
    ASSERT_TRUE(again);
    // 201 means that a new entry was made, 200 that the recording was known. The entry keeps its
    // identifier and the name it was first sent under, so nobody can take over a run by sending it
    // again.
    EXPECT_EQ(again->status, 200);
    EXPECT_EQ(json::parse(again->body)["id"], entry["id"]);
    EXPECT_EQ(json::parse(again->body)["name"], "Ada");
    EXPECT_EQ(boardOf(board)["entries"].size(), 1u);
}

TEST_P(BoardServerTest, ForgedRunsAreRefusedWithAReasonAndLeaveTheBoardAsItWas) {
    const BotRun run = recordTodaysRun(folder, "coin", "wait 15\nstart\ncoin\ndie\nwait 10\n");
    // A longer wait and another goal put the keys on other frames, which the splicing below
    // depends on.
    const BotRun other = recordTodaysRun(folder, "other", "wait 30\nstart\ncoins\ndie\nwait 10\n");
    BoardProcess board;
    startBoard(board);
    ASSERT_EQ(send(board, "Ada", run.recording)->status, 201);
    // Taken after one honest run, so the comparison at the end also shows that no forgery changed
    // or removed that entry.
    const json before = boardOf(board);

    df::RecordingFile parsed;
    ASSERT_TRUE(df::RecordingFile::parse(run.recording, "coin.rec", parsed));
    const int frames = parsed.getFrameCount();
    // Frame 200 lies well inside the run. The line is built with the recording's own writer, so it
    // matches the file exactly.
    const std::string sum_line = "200 sum " + df::RecordingFile::checksumText(parsed.checksums[200]);
    std::string changed_sum = sum_line;
    // Swaps the last digit for another valid one, 0 for 1 and anything else for 0, so the line
    // still parses and the fault shows only on replay.
    changed_sum.back() = changed_sum.back() == '0' ? '1' : '0';
    // The other run's keys in place of this one's, frame for frame: the world then differs.
    std::string spliced = run.recording;
    std::istringstream other_lines(other.recording);
    std::string spliced_keys;
    for (std::string line; std::getline(other_lines, line);) {
        // Lines for keys pressed and released are the input; what is left is the header, the
        // checksums and the end line.
        if (line.find(" press ") != std::string::npos || line.find(" release ") != std::string::npos) {
            spliced_keys += line + "\n";
        }
    }
    std::string sums_only;
    std::istringstream run_lines(run.recording);
    for (std::string line; std::getline(run_lines, line);) {
        // The same test turned round: this run is kept without its keys.
        if (line.find(" press ") == std::string::npos && line.find(" release ") == std::string::npos) {
            sums_only += line + "\n";
        }
    }
    // Each key line goes before its frame's checksum.
    std::istringstream key_lines(spliced_keys);
    spliced = sums_only;
    for (std::string key; std::getline(key_lines, key);) {
        // A key line begins with its frame number, so the text before the first space is enough to
        // find the place.
        const std::string frame = key.substr(0, key.find(' '));
        // The line break in front keeps frame 37 from matching the checksum of frame 137.
        const std::size_t at = spliced.find("\n" + frame + " sum ");
        // Going in right before the checksum puts several keys of one frame in their old order.
        // Keys of frames this run does not have are left out.
        if (at != std::string::npos) spliced.insert(at + 1, key + "\n");
    }
    std::string endless = df::RecordingFile::headerLine(parsed.seed);
    // Frames 0 to 200000 are 200001 lines, the number the end line gives. The recording is whole
    // in its form and is refused for its size alone.
    for (int frame = 0; frame <= 200000; ++frame)
        endless += df::RecordingFile::checksumLine(frame, parsed.checksums[0]);
    endless += df::RecordingFile::endLine(200001);
    // A sound recording of a finished run, but of another seed, so the seed is the one reason to
    // refuse it.
    std::string other_seed = readAll(std::string(DELVIX_REPLAYS_DIR) + "/death-and-second-run.rec");

    // `reason_holds` is a part of the message and not all of it. 422 stands for a recording that
    // was read and found wrong, 413 for one over 4194304 bytes, which is 4 times 1024 times 1024.
    // The cut recording stops right before the checksum of frame 200 and keeps its last line
    // break, so no line is broken in half.
    const struct {
        const char* what;
        std::string recording;
        int status;
        const char* reason_holds;
    } forged[] = {
        {"a changed checksum", withLine(run.recording, sum_line, changed_sum), 422, "the world differs at frame 200"},
        {"keys spliced in from another run", spliced, 422, "the world differs at frame"},
        {"a faked end line", withLine(run.recording, "end ", "end " + std::to_string(frames + 500)), 422,
         "not a whole recording"},
        {"an end-of-run line of its own",
         run.recording + "You died \xe2\x80\x94 999 coins; 999 time survived; 9 max level reached.\n", 422,
         "not a whole recording"},
        {"a seed that is not the day's", other_seed, 422, "is not the seed of the day's run"},
        {"a cut recording", run.recording.substr(0, run.recording.find("\n" + sum_line) + 1), 422, "cut short"},
        {"5 MB of junk", std::string(5 * 1024 * 1024, 'j'), 413, "more than 4194304 bytes"},
        {"a recording that would replay for ever", endless, 413, "more than 4194304 bytes"},
        {"a run that never ends in a death", recordTodaysRun(folder, "closed", "wait 15\nstart\ncoin\n").recording, 422,
         "no finished run"},
    };
    for (const auto& attempt : forged) {
        const httplib::Result answer = send(board, "Mallory", attempt.recording);
        ASSERT_TRUE(answer) << attempt.what;
        EXPECT_EQ(answer->status, attempt.status) << attempt.what << ": " << answer->body;
        // With false as the third argument a body that is not JSON gives a discarded value and no
        // exception, and the next check then fails with the body in its message.
        const json refusal = json::parse(answer->body, nullptr, false);
        ASSERT_TRUE(refusal.contains("error")) << attempt.what << ": " << answer->body;
        EXPECT_NE(refusal["error"].get<std::string>().find(attempt.reason_holds), std::string::npos)
            << attempt.what << ": " << answer->body;
    }
    // Compares the whole answer, so a changed field counts as much as an added entry.
    EXPECT_EQ(boardOf(board), before);
}

TEST_P(BoardServerTest, HostileNamesAreKeptAsTextAndShownEscaped) {
    // One name each for a tag, a quote that ends an SQL text, a quote that ends an HTML attribute,
    // and text that looks escaped already.
    const std::string names[] = {"<script>alert(1)</script", "'); DROP TABLE runs;--", "\" onclick=\"x", "a&amp;b"};
    BoardProcess board;
    startBoard(board);
    int waited = 15;
    for (const std::string& name : names) {
        // A recording of its own each: the same one twice would be one entry.
        const BotRun run = recordTodaysRun(folder, "run" + std::to_string(waited),
                                           "wait " + std::to_string(waited) + "\nstart\ndie\nwait 10\n");
        // Waits of 15, 20, 25 and 30 make four different recordings, and also four different file
        // names.
        waited += 5;
        const httplib::Result answer = send(board, name, run.recording);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 201) << name << ": " << answer->body;
        EXPECT_EQ(json::parse(answer->body)["name"], name);
    }
    // Control characters are no part of a name.
    for (const std::string& name : {std::string("bell\x07"), std::string("new\nline"), std::string("")}) {
        // The recording is a bare header, which is no whole run. The 400 in place of a 422 shows
        // that the name is judged before the recording.
        const httplib::Result answer = send(board, name, "df-recording version 1 seed 1\n");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 400) << answer->body;
    }

    const json listed = boardOf(board);
    ASSERT_EQ(listed["entries"].size(), std::size(names));
    std::set<std::string> kept;
    // Gathered in a set because the order on the board depends on the results, not on the order of
    // sending.
    for (const json& entry : listed["entries"]) kept.insert(entry["name"].get<std::string>());
    EXPECT_EQ(kept, std::set<std::string>(std::begin(names), std::end(names)));

    httplib::Client client(board.address());
    const httplib::Result page = client.Get("/board");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    // Holds for the whole page, so the page may not have a plain script tag of its own either.
    EXPECT_EQ(page->body.find("<script>"), std::string::npos);
    // The name has no closing bracket at its end, so none is expected here.
    EXPECT_NE(page->body.find("&lt;script&gt;alert(1)&lt;/script"), std::string::npos);
    EXPECT_NE(page->body.find("&#39;); DROP TABLE runs;--"), std::string::npos);
    EXPECT_NE(page->body.find("&quot; onclick=&quot;x"), std::string::npos);
    // The ampersand is escaped again, so a reader sees a&amp;amp;b as it was typed and not
    // a&amp;b.
    EXPECT_NE(page->body.find("a&amp;amp;b"), std::string::npos);
}

TEST_P(BoardServerTest, EveryBoundAnswersWithItsOwnStatus) {
    const BotRun run = recordTodaysRun(folder, "first", "wait 15\nstart\ndie\nwait 10\n");
    const BotRun second = recordTodaysRun(folder, "second", "wait 20\nstart\ndie\nwait 10\n");
    // One replay slot, and a game that takes its time to replay: a second run at once finds the
    // slot busy.
    const std::string slow_game = folder + "/slow-game.sh";
    // With exec the game takes the place of the shell, so the server sees the game's own exit
    // status and no process is left in between.
    std::ofstream(slow_game) << "#!/bin/sh\nsleep 2\nexec " << DELVIX_GAME_PROGRAM << "\n";
    // The server starts the script as a program, so it has to be executable.
    chmod(slow_game.c_str(), 0755);
    BoardProcess board;
    startBoard(board, {"--replay-slots", "1", "--runs-per-minute", "3", "--game", slow_game});

    // Sent from a second thread, since the call returns only after the replay. The lambda uses
    // locals by reference, and its answer is collected before they go.
    auto first_answer = std::async(std::launch::async, [&] { return send(board, "one", run.recording); });
    // Long enough for the first run to reach the slot and well short of the 2 seconds its game
    // sleeps, so the slot is held when the second run arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const httplib::Result busy = send(board, "two", second.recording);
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->status, 503) << busy->body;
    // A busy slot is soon free again, so the wait asked for is short, unlike the one for too many
    // runs below.
    EXPECT_EQ(busy->get_header_value("Retry-After"), "1");
    // Waits for the first run to finish, which also frees the slot for the retry.
    const httplib::Result first = first_answer.get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 201) << first->body;

    // The client retries, as a 503 asks, and is taken; its address has sent three runs this minute.
    const httplib::Result retried = send(board, "two", second.recording);
    ASSERT_TRUE(retried);
    EXPECT_EQ(retried->status, 201) << retried->body;
    // The fourth run after one taken, one turned away as busy and one taken: a run refused with
    // 503 counts towards the 3 a minute as well.
    const httplib::Result flooding = send(board, "two", second.recording);
    ASSERT_TRUE(flooding);
    EXPECT_EQ(flooding->status, 429) << flooding->body;
    EXPECT_EQ(flooding->get_header_value("Retry-After"), "20") << "a run comes back every 20 s at 3 a minute";

    httplib::Client client(board.address());
    // The address has just used up its runs, yet these requests get their usual answers, so the
    // limit applies to sending runs and not to reading. The root gives 404 because this board was
    // started without a site folder.
    const struct {
        const char* path;
        int status;
    } asked[] = {
        {"/api/runs/999.rec", 404}, {"/api/runs/abc.rec", 404},
        {"/../../etc/passwd", 404}, {"/api/board?day=2026-13-01", 400},
        {"/api/board?seed=1", 400}, {"/", 404},
        {"/api/daily", 200},
    };
    for (const auto& [path, status] : asked) {
        const httplib::Result answer = client.Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, status) << path << ": " << answer->body;
    }
}

TEST_P(BoardServerTest, ThePagesOwnFilesAreServedAndNothingElse) {
    // The site is a folder inside the test's folder, so the secret file written below lies one
    // level above it.
    const std::string site = folder + "/site";
    fs::create_directories(site + "/assets");
    std::ofstream(site + "/index.html") << "<!DOCTYPE html><title>Delvix</title>";
    std::ofstream(site + "/assets/gamestart-spr.txt") << "sprite";
    std::ofstream(site + "/CMakeCache.cmake") << "build tree";
    std::ofstream(folder + "/secret.txt") << "secret";
    BoardProcess board;
    // Files have to be in place before the board starts, as a list made at the start would not
    // hold later ones.
    startBoard(board, {"--site", site});
    httplib::Client client(board.address());
    const httplib::Result index = client.Get("/");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->status, 200);
    EXPECT_EQ(index->body, "<!DOCTYPE html><title>Delvix</title>");
    EXPECT_EQ(index->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(client.Get("/assets/gamestart-spr.txt")->status, 200);
    // %2e is an encoded dot, so the climbing paths are tried both plain and encoded. The .cmake
    // file is inside the site but has an ending that is not served.
    for (const char* refused : {"/CMakeCache.cmake", "/assets", "/assets/", "/../secret.txt", "/%2e%2e/secret.txt",
                                "/assets/%2e%2e/%2e%2e/secret.txt"}) {
        const httplib::Result answer = client.Get(refused);
        ASSERT_TRUE(answer) << refused;
        EXPECT_EQ(answer->status, 404) << refused;
        // Looks at the body as well as the status, so a refusal that carried the file's text would
        // fail too.
        EXPECT_EQ(answer->body.find("secret"), std::string::npos) << refused;
    }
}

// Several servers on one PostgreSQL serve one board, as behind a load balancer (one SQLite file
// is one server's).
class SharedBoardTest : public BoardServerTest {};

// Both boards get the same database address but separate folders, so what one shows of the other's
// runs must have come through the database.
TEST_P(SharedBoardTest, TwoServersOnOneDatabaseShowTheSameBoard) {
    BoardProcess first;
    BoardProcess second;
    startBoard(first, {}, "first");
    startBoard(second, {}, "second");
    const BotRun one = recordTodaysRun(folder, "one", "wait 15\nstart\ncoin\ndie\nwait 10\n");
    const BotRun two = recordTodaysRun(folder, "two", "wait 20\nstart\ndie\nwait 10\n");
    ASSERT_EQ(send(first, "first", one.recording)->status, 201);
    ASSERT_EQ(send(second, "second", two.recording)->status, 201);
    // The same recording through the other server is still one entry.
    EXPECT_EQ(send(second, "again", one.recording)->status, 200);

    const json seen_first = boardOf(first);
    EXPECT_EQ(seen_first["entries"].size(), 2u);
    // The two answers must be equal as a whole, with the same order and identifiers.
    EXPECT_EQ(seen_first, boardOf(second));
}

// Becomes part of the test's name, where googletest allows letters, digits and underscores.
// Without it the passes would be told apart by number.
std::string storeName(const ::testing::TestParamInfo<Store>& store) {
    return store.param == Store::Sqlite ? "Sqlite" : "Postgres";
}

// Tests written for BoardServerTest run under this line alone. The derived suite takes over the
// fixture but not its tests, so it needs the line of its own below.
INSTANTIATE_TEST_SUITE_P(Stores, BoardServerTest, ::testing::Values(Store::Sqlite, Store::Postgres), storeName);
INSTANTIATE_TEST_SUITE_P(Stores, SharedBoardTest, ::testing::Values(Store::Postgres), storeName);

}  // namespace
