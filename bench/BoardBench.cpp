// The board on loopback, sent real recordings of the day's run by many connections at once: the
// time to verify a one-minute run against replaying it headless in the game's own process, verified
// runs a second with every replay slot busy (SQLite and PostgreSQL) and the 99th percentile of their
// answers, a load of twice the slots (the overflow gets 503 and retries; nothing may be lost), and
// board pages a second. Every loop is bounded in count and time.
//   bench_board <delvix-board> <delvix_record> [--smoke]
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchResults.h"
#include "core/DailySeed.h"
#include "core/Startup.h"
#include "df/Config.h"
#include "df/GameManager.h"
#include "support/BoardProcess.h"
#include "support/ChildProcess.h"
#include "support/OutputCapture.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Every wait of the load generator ends: a request, a run of requests, a retry.
constexpr auto REQUEST_TIME = std::chrono::seconds(60);
constexpr auto LOAD_TIME = std::chrono::seconds(120);
constexpr int MOST_RETRIES = 30;

// A run of about a minute: the coins and the exit of four levels, the coins of the fifth, a death.
// A day whose levels the bot cannot walk so falls back to shorter plans.
const char* const PLANS[] = {
    "start\ncoins\nexit\ncoins\nexit\ncoins\nexit\ncoins\nexit\ncoins\ndie\nwait 10\n",
    "start\ncoins\nexit\ncoins\nexit\ncoins\ndie\nwait 10\n",
    "start\ncoin\ndie\nwait 10\n",
};

std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// Records `count` different runs of today's seed (each waits a frame longer on the title screen),
// four bots at a time. Empty when the bot cannot play the day.
std::vector<std::string> recordRuns(const std::string& record, const std::string& folder, int count) {
    const unsigned int seed = dailySeed(CalendarDay::utcDayOf(std::time(nullptr)));
    for (const char* goals : PLANS) {
        std::vector<std::string> runs(static_cast<std::size_t>(count));
        std::atomic<int> next{0};
        std::atomic<bool> failed{false};
        std::vector<std::thread> bots;
        for (int b = 0; b < 4; ++b) {
            bots.emplace_back([&] {
                for (int i = next++; i < count && !failed; i = next++) {
                    const std::string name = folder + "/run-" + std::to_string(i);
                    std::ofstream(name + ".plan") << "seed " << seed << "\nwait " << (15 + i) << "\n" << goals;
                    ChildLaunch launch;
                    launch.arguments = {record, name + ".plan", name + ".rec"};
                    launch.directory = folder;
                    launch.output_file = name + ".out";
                    launch.error_file = name + ".err";
                    launch.environment["DRAGONFLY_LOG"] = name + ".log";
                    ChildProcess bot;
                    std::string why;
                    if (!bot.start(launch, why) || !bot.waitForExit(std::chrono::seconds(120)) ||
                        bot.exitStatus() != 0) {
                        failed = true;
                        continue;
                    }
                    runs[static_cast<std::size_t>(i)] = readAll(name + ".rec");
                }
            });
        }
        for (std::thread& bot : bots) bot.join();
        if (!failed) return runs;
        std::fprintf(stderr, "bench_board: the bot could not play a plan of the day; trying a shorter one\n");
    }
    return {};
}

// The replay's cost in the game's own process: the game, headless, frame time 0, replaying the
// recording, as the board's child does.
double replayInProcessMs(const std::string& folder, const std::string& recording) {
    const std::string path = folder + "/in-process.rec";
    std::ofstream(path) << recording;
    df::Config config;
    config.display = "headless";
    config.frame_time = 0;
    config.replay_file = path;
    config.log_file = folder + "/in-process.log";
    // Played as the board plays it: in a folder without the assets, the end line kept off the
    // results.
    const fs::path here = fs::current_path();
    fs::create_directories(folder + "/in-process");
    fs::current_path(folder + "/in-process");
    OutputCapture printed(stdout);
    const Clock::time_point start = Clock::now();
    const int status = runDelvix([&config] { return df::GameManager::getInstance().startUp(config); });
    const double ms = millisecondsSince(start);
    fs::current_path(here);
    return status == 0 ? ms : -1;
}

struct Load {
    double seconds = 0;
    std::vector<double> answer_ms;  // of each taken run, its retries included
    int taken = 0;
    int errors = 0;
    int retried = 0;
};

// Sends each recording once, from `connections` connections at once; a 503 is sent again after
// the Retry-After it names when `retry` is set, else counts as an error.
Load sendRuns(const std::string& address, const std::vector<std::string>& runs, int connections, bool retry) {
    Load load;
    std::mutex mutex;
    std::atomic<std::size_t> next{0};
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> senders;
    for (int c = 0; c < connections; ++c) {
        senders.emplace_back([&] {
            httplib::Client client(address);
            client.set_read_timeout(REQUEST_TIME);
            client.set_keep_alive(true);
            for (std::size_t i = next++; i < runs.size() && Clock::now() - start < LOAD_TIME; i = next++) {
                const Clock::time_point sent = Clock::now();
                bool taken = false;
                int retries = 0;
                for (int attempt = 0; attempt <= MOST_RETRIES; ++attempt) {
                    const httplib::Result answer = client.Post("/api/runs?name=bench", runs[i], "text/plain");
                    if (answer && answer->status == 503 && retry) {
                        ++retries;
                        const std::string wait = answer->get_header_value("Retry-After");
                        std::this_thread::sleep_for(std::chrono::seconds(wait.empty() ? 1 : std::stoi(wait)));
                        continue;
                    }
                    taken = answer && answer->status == 201;
                    if (!taken) {
                        std::fprintf(stderr, "bench_board: run %zu, after %.0f ms: %s\n", i, millisecondsSince(sent),
                                     answer ? (std::to_string(answer->status) + " " + answer->body).c_str()
                                            : httplib::to_string(answer.error()).c_str());
                    }
                    break;
                }
                const double ms = millisecondsSince(sent);
                std::lock_guard<std::mutex> lock(mutex);
                load.retried += retries;
                if (taken) {
                    ++load.taken;
                    load.answer_ms.push_back(ms);
                } else {
                    ++load.errors;
                }
            }
        });
    }
    for (std::thread& sender : senders) sender.join();
    load.seconds = millisecondsSince(start) / 1000.0;
    return load;
}

// Board pages a second from `connections` connections for `seconds`.
double boardPagesPerSecond(const std::string& address, int connections, double seconds) {
    std::atomic<int> pages{0};
    std::atomic<int> errors{0};
    const Clock::time_point start = Clock::now();
    const auto until = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> readers;
    for (int c = 0; c < connections; ++c) {
        readers.emplace_back([&] {
            httplib::Client client(address);
            while (Clock::now() < until) {
                const httplib::Result answer = client.Get("/board");
                (answer && answer->status == 200 ? pages : errors)++;
            }
        });
    }
    for (std::thread& reader : readers) reader.join();
    if (errors > 0) std::fprintf(stderr, "bench_board: %d board pages failed\n", errors.load());
    return pages / (millisecondsSince(start) / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = takeSmokeFlag(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <delvix-board> <delvix_record> [--smoke]\n", argv[0]);
        return 2;
    }
    const std::string board = fs::absolute(argv[1]).string();
    const std::string record = fs::absolute(argv[2]).string();
    const std::string folder =
        (fs::temp_directory_path() / ("delvix-bench-board-" + std::to_string(getpid()))).string();
    fs::create_directories(folder);
    const int slots = smoke ? 2 : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int verify_runs = smoke ? 2 : 11;
    const int load_runs = smoke ? 4 : 6 * slots;

    // Different recordings, as the same one twice would be one entry, answered unreplayed.
    std::fprintf(stderr, "bench_board: recording %d runs of the day\n", verify_runs + 2 * load_runs);
    const std::vector<std::string> runs = recordRuns(record, folder, verify_runs + 2 * load_runs);
    if (runs.empty()) {
        std::fprintf(stderr, "bench_board: the bot could not play the day's run\n");
        return 1;
    }
    const std::vector<std::string> verified(runs.begin(), runs.begin() + verify_runs);
    const std::vector<std::string> busy(runs.begin() + verify_runs, runs.begin() + verify_runs + load_runs);
    const std::vector<std::string> overloaded(runs.begin() + verify_runs + load_runs, runs.end());

    std::vector<double> replay_ms;
    for (int i = 0; i < (smoke ? 1 : 5); ++i) replay_ms.push_back(replayInProcessMs(folder, verified[0]));
    const double replay_median = percentile(replay_ms, 0.5);

    const std::vector<std::string> options = {"--replay-slots", std::to_string(slots), "--runs-per-minute", "0"};
    int status = 0;
    {
        BoardProcess sqlite;
        std::string why;
        if (!sqlite.start(board, folder + "/board.sqlite", options, folder + "/sqlite", why)) {
            std::fprintf(stderr, "bench_board: %s\n", why.c_str());
            return 1;
        }
        // One run at a time, on one connection: what verifying costs a player.
        const Load one_by_one = sendRuns(sqlite.address(), verified, 1, false);
        const double verify_ms = percentile(one_by_one.answer_ms, 0.5);
        printResult("board_verify_ms", verify_ms);
        printResult("board_replay_ms", replay_median);
        if (replay_median > 0) printResult("board_verify_over_replay", verify_ms / replay_median);

        const Load every_slot = sendRuns(sqlite.address(), busy, slots, false);
        printResult("board_runs_per_s", every_slot.taken / every_slot.seconds);
        printResult("board_p99_ms", percentile(every_slot.answer_ms, 0.99));

        const Load twice = sendRuns(sqlite.address(), overloaded, 2 * slots, true);
        // Every run sent is taken in the end; one that is not is lost.
        printResult("board_lost_at_twice_slots", static_cast<double>(overloaded.size()) - twice.taken);
        printResult("board_retried_at_twice_slots", twice.retried);
        printResult("board_get_per_s", boardPagesPerSecond(sqlite.address(), slots, smoke ? 0.2 : 3.0));
        if (one_by_one.errors + every_slot.errors > 0) status = 1;
    }
    {
        PostgresServer postgres;
        std::string why;
        BoardProcess board_on_postgres;
        if (!postgres.start(why) ||
            !board_on_postgres.start(board, postgres.address(), options, folder + "/postgres", why)) {
            std::fprintf(stderr, "bench_board: no PostgreSQL board: %s\n", why.c_str());
        } else {
            const Load every_slot = sendRuns(board_on_postgres.address(), busy, slots, false);
            printResult("board_runs_per_s_postgres", every_slot.taken / every_slot.seconds);
            printResult("board_p99_ms_postgres", percentile(every_slot.answer_ms, 0.99));
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return status;
}
