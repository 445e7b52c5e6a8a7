#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pqxx/connection>

#include "store/RunStore.h"

/// The board in PostgreSQL, for several server processes (on one machine or many, behind any
/// HTTP load balancer) serving one board. Each request takes a connection of a small pool; the
/// schema is brought up to date under an advisory lock, so servers started together apply each
/// step once.
class PostgresStore : public RunStore {
public:
    /// Connects `connections` times to `address` ("postgresql://..."). Throws StoreError.
    PostgresStore(const std::string& address, int connections);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    RunEntry add(const RunEntry& run, const std::string& recording, bool& added) override;
    std::optional<RunEntry> findByDigest(const std::string& digest) override;
    std::vector<RunEntry> board(const std::string& day, int limit) override;
    std::vector<std::string> daysBefore(const std::string& day, int limit) override;
    std::optional<std::string> recording(long long id) override;

private:
    class Lease;
    void migrate();

    std::string m_address;  // never written to a log: it may hold a password
    std::vector<std::unique_ptr<pqxx::connection>> m_idle;
    std::mutex m_mutex;
    std::condition_variable m_returned;
};

/// The schema's steps, from store/postgresql/schema/, in order.
const std::vector<SchemaStep>& postgresSchema();
