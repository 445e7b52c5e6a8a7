#pragma once

#include <string>
#include <vector>

#include "support/ChildProcess.h"

/// A real `delvix-board` for the board's tests and benchmarks: started on a free port of
/// 127.0.0.1 with its output in a folder of the caller's, stopped (SIGTERM) when this goes.
class BoardProcess {
public:
    /// Starts `board` keeping its runs in `db`, with more of its options in `extra`, and waits
    /// until it listens. False, with the reason and its output in `why`, when it does not.
    bool start(const std::string& board, const std::string& db, const std::vector<std::string>& extra,
               const std::string& folder, std::string& why);

    /// The port it listens on.
    int port() const { return m_port; }
    /// "http://127.0.0.1:PORT".
    std::string address() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    ChildProcess& process() { return m_process; }

private:
    ChildProcess m_process;
    int m_port = 0;
};

/// A PostgreSQL cluster of the test's own, made with Debian's initdb in a temporary folder and
/// started with pg_ctl, listening only on a Unix socket in that folder; as root, it runs as the
/// unprivileged user `nobody` (PostgreSQL refuses to run as root). Stopped and removed when this
/// goes.
class PostgresServer {
public:
    PostgresServer() = default;
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    /// Makes the cluster and its database "board" and starts it. False, with the reason, when
    /// PostgreSQL is not installed or cannot run here.
    bool start(std::string& why);
    /// The address a board is given: postgresql:///board?host=<socket folder>&port=...&user=board
    std::string address() const;

private:
    bool runTool(const std::vector<std::string>& arguments, std::string& why);

    std::string m_folder;
    std::string m_bin;
    bool m_as_nobody = false;
    bool m_started = false;
};
