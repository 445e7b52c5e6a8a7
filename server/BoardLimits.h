#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

/// Every bound the board keeps, each beside its reason. The README's "Board" section states them;
/// each is answered with its own HTTP status (see BoardServer.cpp).
namespace board_limits {

/// The largest recording taken (413): some 140,000 frames, over an hour of play, fit in it.
constexpr std::size_t MAX_UPLOAD_BYTES = 4 * 1024 * 1024;
/// The longest recording replayed (413): 200,000 frames, nearly two hours at 30 frames a second.
constexpr int MAX_FRAMES = 200000;
/// A player's name (400): 1 to 24 printable characters (UTF-8, no control characters).
constexpr std::size_t MIN_NAME_CHARACTERS = 1;
constexpr std::size_t MAX_NAME_CHARACTERS = 24;

/// A replay's CPU time: the longest recording replays in a few seconds here, so one that runs
/// this long is no game's (422).
constexpr int REPLAY_CPU_SECONDS = 30;
/// A replay's time on the clock, waiting included, before it is killed (422).
constexpr std::chrono::seconds REPLAY_WALL_TIME{60};
/// A replay's address space: the headless game needs some 100 MB.
constexpr std::uint64_t REPLAY_MEMORY_BYTES = 1024ull * 1024 * 1024;
/// A replay's open files: its log, its recording, its output and the libraries' few.
constexpr std::uint64_t REPLAY_OPEN_FILES = 64;
/// The largest file a replay may write (its log, its output).
constexpr std::uint64_t REPLAY_FILE_BYTES = 16ull * 1024 * 1024;
/// How much of a replay's output is read: its end-of-run lines are a few dozen bytes each.
constexpr std::size_t REPLAY_OUTPUT_BYTES = 64 * 1024;

/// Runs one address may send a minute (429), unless the server is told otherwise.
constexpr int RUNS_PER_MINUTE_PER_ADDRESS = 30;
/// The addresses whose sending is remembered; the quietest are forgotten past this.
constexpr std::size_t RATE_LIMITED_ADDRESSES = 10000;
/// What a 503 (every replay slot busy) or a 429 asks the client to wait, in seconds.
constexpr int RETRY_AFTER_SECONDS = 1;

/// A request's reading and writing, and a kept-alive connection left idle (the connection closes).
constexpr std::chrono::seconds READ_TIME{10};
constexpr std::chrono::seconds WRITE_TIME{10};
constexpr std::chrono::seconds KEEP_ALIVE_TIME{5};

/// The threads that answer requests: so many a replay slot, and a few more.
constexpr int CONNECTION_THREADS_PER_SLOT = 2;
constexpr int SPARE_THREADS = 8;

/// Connections waiting to be accepted: a burst of many clients at once is taken, not made to
/// wait for the system to ask again.
constexpr int LISTEN_BACKLOG = 1024;

/// The entries a board lists, and the earlier days /board shows below today's table.
constexpr int BOARD_ENTRIES = 100;
constexpr int EARLIER_DAYS_SHOWN = 6;

}  // namespace board_limits
