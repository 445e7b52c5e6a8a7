#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "BoardOptions.h"
#include "RateLimiter.h"
#include "ReplaySlots.h"
#include "SiteFiles.h"
#include "Verifier.h"
#include "store/RunStore.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

/// The board's HTTP service:
///   POST /api/runs?name=NAME    a recording as the body; replayed, and kept when it holds
///   GET  /api/board?day=|seed=  a day's table as JSON
///   GET  /board                 the board page
///   GET  /api/runs/ID.rec       a kept run's recording
///   GET  /api/daily             today's day and seed
///   GET  /...                   the web page's own files (SiteFiles)
/// Each handler parses, checks, acts and answers; the bounds live in RunSubmission and BoardLimits.
class BoardServer {
public:
    using Clock = std::function<std::time_t()>;

    BoardServer(
        const BoardOptions& options, RunStore& store, Clock clock = [] { return std::time(nullptr); });
    ~BoardServer();
    BoardServer(const BoardServer&) = delete;
    BoardServer& operator=(const BoardServer&) = delete;

    /// Binds the address; the port bound (the free one taken for port 0), or -1.
    int bind();
    /// Serves until stop(); returns false when it could not.
    bool run();
    /// Ends run() from any thread.
    void stop();

private:
    void submitRun(const httplib::Request& request, const std::string& body, httplib::Response& response);
    void answerBoard(const httplib::Request& request, httplib::Response& response);
    void answerBoardPage(httplib::Response& response);
    void answerRecording(const httplib::Request& request, httplib::Response& response);
    void answerSiteFile(const httplib::Request& request, httplib::Response& response);

    BoardOptions m_options;
    RunStore& m_store;
    Clock m_clock;
    Verifier m_verifier;
    ReplaySlots m_slots;
    RateLimiter m_rate;
    SiteFiles m_site;
    std::unique_ptr<httplib::Server> m_http;
    int m_listening_socket = -1;
};
