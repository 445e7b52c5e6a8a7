/*
 * Serves the board over HTTP: it takes recordings, replays them for their scores, and answers with
 * tables, recordings and the site's files. The constructor registers every route, bind opens the
 * port, and run then answers until stop. An upload passes from the rate limit through the checks
 * and a replay slot to the store, and any step can end it with a Refusal, which refuse turns into
 * a JSON error. Handlers run on several threads at once and share the store, the slots and the
 * rate limit through the one server object.
 */
#include "BoardServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "BoardLimits.h"
#include "BoardPage.h"
#include "RunSubmission.h"

namespace {

// Invalid UTF-8 is replaced instead of throwing, so an answer can be written whatever bytes a name
// holds.
std::string jsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Keeps a missing parameter (nullopt) apart from one given empty, so the checks can tell the two.
std::optional<std::string> parameter(const httplib::Request& request, const char* key) {
    if (!request.has_param(key)) return std::nullopt;
    return request.get_param_value(key);
}

// A 503 or 429 says when to come back: `retry_after` seconds.
void refuse(httplib::Response& response, const Refusal& refusal, int retry_after = board_limits::RETRY_AFTER_SECONDS) {
    response.status = refusal.status;
    if (refusal.status == 503 || refusal.status == 429) response.set_header("Retry-After", std::to_string(retry_after));
    response.set_content(jsonText({{"error", refusal.reason}}), "application/json");
}

// Shared by new and already known runs; only the status differs, and the fields come from the
// store's own entry.
void answerRun(httplib::Response& response, int status, const RunEntry& run) {
    response.status = status;
    response.set_content(jsonText({{"id", run.id},
                                   {"name", run.name},
                                   {"day", run.day},
                                   {"seed", run.seed},
                                   {"coins", run.coins},
                                   {"time_survived", run.time_survived},
                                   {"max_level", run.max_level}}),
                         "application/json");
}

// The reason a failed store gives the client: the board's own trouble, no detail of it.
const Refusal STORE_FAILED{500, "the board's store failed; try again later"};

}  // namespace

// The handlers capture this, so the object must stay where it is and outlive run().
BoardServer::BoardServer(const BoardOptions& options, RunStore& store, Clock clock)
    : m_options(options),
      m_store(store),
      m_clock(std::move(clock)),
      m_verifier(options.game, options.work),
      m_slots(options.replay_slots),
      m_rate(options.runs_per_minute),
      m_site(options.site),
      m_http(std::make_unique<httplib::Server>()) {
    httplib::Server& http = *m_http;
    // Threads enough that every replay slot can be busy while other requests (a board page, a
    // 503 for the overflow) are still answered.
    const int threads = board_limits::CONNECTION_THREADS_PER_SLOT * options.replay_slots + board_limits::SPARE_THREADS;
    // The library takes ownership of the pool and deletes it. Four replay slots give 2 * 4 + 8 =
    // 16 threads.
    http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // The library listens with a backlog of 5, and a burst of clients past it waits a second or
    // more for its connection: the socket is noted here and given the board's backlog once bound.
    http.set_socket_options([this](socket_t socket) {
        // Setting this callback replaces the library's own, so its default options are applied
        // here by hand.
        httplib::default_socket_options(socket);
        m_listening_socket = socket;
    });
    http.set_payload_max_length(board_limits::MAX_UPLOAD_BYTES);
    http.set_read_timeout(board_limits::READ_TIME);
    http.set_write_timeout(board_limits::WRITE_TIME);
    http.set_keep_alive_timeout(board_limits::KEEP_ALIVE_TIME.count());
    // Tells browsers to keep to the stated content type, so a recording sent as plain text is not
    // guessed to be a page.
    http.set_default_headers({{"X-Content-Type-Options", "nosniff"}});

    // The body is read here, not by the library, so a recording is taken whatever type the client
    // names (a form's is otherwise parsed, and bounded, as a form) and is bounded as it arrives.
    http.Post("/api/runs", [this](const httplib::Request& request, httplib::Response& response,
                                  const httplib::ContentReader& read) {
        std::string body;
        bool too_large = false;
        const bool whole = read([&body, &too_large](const char* data, std::size_t length) {
            // Tested before appending, so body never grows past the bound. Returning false makes
            // the library stop reading.
            too_large = body.size() + length > board_limits::MAX_UPLOAD_BYTES;
            if (!too_large) body.append(data, length);
            return !too_large;
        });
        // The library reads nothing of a body whose stated length is past the bound.
        if (too_large ||
            (!whole && request.get_header_value<std::uint64_t>("Content-Length") > board_limits::MAX_UPLOAD_BYTES)) {
            return refuse(response, {413, "a recording of more than " + std::to_string(board_limits::MAX_UPLOAD_BYTES) +
                                              " bytes"});
        }
        // Must follow the size test: stopping an oversized body also leaves whole false, and that
        // case is a 413, not a 400.
        if (!whole) return refuse(response, {400, "the recording did not arrive whole"});
        submitRun(request, body, response);
    });
    http.Get("/api/board",
             [this](const httplib::Request& request, httplib::Response& response) { answerBoard(request, response); });
    http.Get("/board", [this](const httplib::Request&, httplib::Response& response) { answerBoardPage(response); });
    // Eighteen digits always fit a long long, so std::stoll in answerRecording cannot overflow. A
    // longer id does not match and falls to the site handler below.
    http.Get(R"(/api/runs/(\d{1,18})\.rec)", [this](const httplib::Request& request, httplib::Response& response) {
        answerRecording(request, response);
    });
    http.Get("/api/daily", [this](const httplib::Request&, httplib::Response& response) {
        // Day and seed come from one reading of the clock, so they agree even at midnight UTC.
        const CalendarDay today = CalendarDay::utcDayOf(m_clock());
        response.set_content(jsonText({{"day", today.toText()}, {"seed", dailySeed(today)}}), "application/json");
    });
    // Matches every path, and the library tries routes in the order they were added, so this one
    // must stay last among the GET routes.
    http.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        answerSiteFile(request, response);
    });
    // Whatever the library answers by itself (413 for a body past the bound, 404, 400) says why.
    http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // An answer that already has a body, such as one from refuse, is kept as it is.
        if (!response.body.empty()) return;
        const std::string reason =
            response.status == 413
                ? "a recording of more than " + std::to_string(board_limits::MAX_UPLOAD_BYTES) + " bytes"
                : "HTTP status " + std::to_string(response.status);
        response.set_content(jsonText({{"error", reason}}), "application/json");
    });
    // The handlers catch StoreError themselves; another exception that leaves one ends here and
    // gets the same 500, without its details.
    http.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        refuse(response, STORE_FAILED);
    });
}

// Defined here, where httplib::Server is a complete type, as the unique_ptr needs to delete it.
BoardServer::~BoardServer() = default;

// Returns the port in use, or -1 on failure. With port 0 the system picks a free one, and the
// return value is how the caller learns it.
int BoardServer::bind() {
    const int port = m_options.port == 0                                    ? m_http->bind_to_any_port(m_options.host)
                     : m_http->bind_to_port(m_options.host, m_options.port) ? m_options.port
                                                                            : -1;
    // The socket is noted while binding, so this must come after it. A second listen on the same
    // socket only changes its backlog.
    if (port >= 0 && m_listening_socket >= 0) ::listen(m_listening_socket, board_limits::LISTEN_BACKLOG);
    return port;
}

// Needs a successful bind first, and blocks until stop is called from elsewhere.
bool BoardServer::run() { return m_http->listen_after_bind(); }

void BoardServer::stop() { m_http->stop(); }

// The steps go from cheap to costly, so a replay is spent only on a recording that is well formed
// and not yet known, and only when a slot is free.
void BoardServer::submitRun(const httplib::Request& request, const std::string& body, httplib::Response& response) {
    // Asked before the checks, so a submission refused later has counted too. The wait is the gap
    // between runs: 30 a minute gives 2 seconds, while 100 would give 0 and is raised to 1.
    if (!m_rate.take(request.remote_addr)) {
        // One more run may come once its share of the minute has passed.
        return refuse(
            response,
            {429, "more than " + std::to_string(m_options.runs_per_minute) + " runs a minute from one address"},
            std::max(1, 60 / m_options.runs_per_minute));
    }
    RunSubmission submission;
    if (auto refusal = checkSubmission(parameter(request, "name"), body, m_clock(), submission)) {
        return refuse(response, *refusal);
    }
    try {
        // The same recording again is the run kept for it, unreplayed.
        if (const std::optional<RunEntry> kept = m_store.findByDigest(submission.digest))
            return answerRun(response, 200, *kept);
        // Held in a named variable to the end of the try block, so it covers both the replay and
        // the storing.
        const ReplaySlots::Held slot = m_slots.tryTake();
        if (!slot) return refuse(response, {503, "every replay slot is busy"});
        const Verification verdict = m_verifier.verify(submission.recording);
        if (!verdict.accepted) return refuse(response, {422, verdict.reason});

        // The scores come from the replay's verdict; the client's own claims do not enter. Name,
        // day, seed and frames come from the checked submission.
        RunEntry entry;
        entry.name = submission.name;
        entry.day = submission.day.toText();
        entry.seed = submission.seed;
        entry.coins = verdict.result.coins;
        entry.time_survived = verdict.result.time_survived;
        entry.max_level = verdict.result.max_level;
        entry.frames = submission.frames;
        entry.digest = submission.digest;
        // Two uploads of one recording at the same time can both miss in findByDigest and both be
        // replayed. The store then says whether this one was added: 201 if so, 200 with the kept
        // run if not.
        bool added = false;
        const RunEntry kept = m_store.add(entry, submission.recording, added);
        answerRun(response, added ? 201 : 200, kept);
    } catch (const StoreError& error) {
        std::fprintf(stderr, "delvix-board: %s\n", error.what());
        refuse(response, STORE_FAILED);
    }
}

void BoardServer::answerBoard(const httplib::Request& request, httplib::Response& response) {
    CalendarDay day;
    if (auto refusal = boardDay(parameter(request, "day"), parameter(request, "seed"), m_clock(), day)) {
        return refuse(response, *refusal);
    }
    try {
        const std::vector<RunEntry> entries = m_store.board(day.toText(), board_limits::BOARD_ENTRIES);
        // The seed is worked out from the day that boardDay settled on, not copied from the
        // request.
        response.set_content(boardJson(day.toText(), dailySeed(day), entries), "application/json");
    } catch (const StoreError& error) {
        std::fprintf(stderr, "delvix-board: %s\n", error.what());
        refuse(response, STORE_FAILED);
    }
}

// Today's table comes first even when it is empty. Each day shown costs its own query, so a page
// makes at most 1 + 6 board queries.
void BoardServer::answerBoardPage(httplib::Response& response) {
    const CalendarDay today = CalendarDay::utcDayOf(m_clock());
    try {
        std::vector<DayTable> tables;
        tables.push_back(
            {today.toText(), dailySeed(today), m_store.board(today.toText(), board_limits::BOARD_ENTRIES)});
        for (const std::string& day : m_store.daysBefore(today.toText(), board_limits::EARLIER_DAYS_SHOWN)) {
            const std::optional<CalendarDay> earlier = CalendarDay::parse(day);
            // A stored day that does not parse has no seed to show, so it is left out and the rest
            // of the page still appears.
            if (!earlier) continue;
            tables.push_back({day, dailySeed(*earlier), m_store.board(day, board_limits::BOARD_ENTRIES)});
        }
        // The page uses no scripts, images or outside files, so all loading is forbidden. Inline
        // style is allowed because the page carries its style sheet in its head.
        response.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
        response.set_content(boardHtml(tables), "text/html; charset=utf-8");
    } catch (const StoreError& error) {
        std::fprintf(stderr, "delvix-board: %s\n", error.what());
        refuse(response, STORE_FAILED);
    }
}

// The recording is sent back as the store holds it, as plain text.
void BoardServer::answerRecording(const httplib::Request& request, httplib::Response& response) {
    try {
        const std::optional<std::string> recording = m_store.recording(std::stoll(request.matches[1].str()));
        if (!recording) return refuse(response, {404, "no such run"});
        response.set_content(*recording, "text/plain; charset=utf-8");
    } catch (const StoreError& error) {
        std::fprintf(stderr, "delvix-board: %s\n", error.what());
        refuse(response, STORE_FAILED);
    }
}

void BoardServer::answerSiteFile(const httplib::Request& request, httplib::Response& response) {
    const std::optional<SiteFiles::File> file = m_site.find(request.path);
    if (!file) return refuse(response, {404, "no such page"});
    std::ifstream stream(file->path, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    // Catches a file that was found but could not be opened. The test is on stream because writing
    // an empty buffer marks bytes as failed, and an empty file is still a valid answer.
    if (!stream) return refuse(response, {404, "no such page"});
    response.set_content(bytes.str(), file->content_type.c_str());
}
