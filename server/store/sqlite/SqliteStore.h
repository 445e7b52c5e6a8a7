#pragma once

#include <sqlite3.h>

#include <mutex>
#include <string>

#include "store/RunStore.h"

/// The board in one SQLite file: the default store, for a board on one machine. One connection,
/// taken by one request at a time; the file is in WAL mode, so readers of other processes are not
/// held up by a writer.
class SqliteStore : public RunStore {
public:
    /// Opens (or makes) the file and brings its schema up to date. Throws StoreError.
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    RunEntry add(const RunEntry& run, const std::string& recording, bool& added) override;
    std::optional<RunEntry> findByDigest(const std::string& digest) override;
    std::vector<RunEntry> board(const std::string& day, int limit) override;
    std::vector<std::string> daysBefore(const std::string& day, int limit) override;
    std::optional<std::string> recording(long long id) override;

private:
    void migrate();

    sqlite3* m_db = nullptr;
    std::mutex m_mutex;
};

/// The schema's steps, from store/sqlite/schema/, in order.
const std::vector<SchemaStep>& sqliteSchema();
