/*
 * Keeps runs in a SQLite file through a single connection. The constructor opens the file, sets
 * how it waits and journals, and applies the schema steps before a request can come in. After that
 * each public method locks the mutex, prepares a Statement, binds its values and steps through the
 * rows. Statement and execute turn SQLite's error codes into StoreError, so callers see exceptions
 * rather than codes.
 */
#include "store/sqlite/SqliteStore.h"

#include <filesystem>
#include <utility>

namespace {

// RunEntry fields are read from these by position in Statement::entry, so the two must change
// together.
constexpr const char* RUN_COLUMNS = "id, name, day, seed, coins, time_survived, max_level, frames, digest";
// How long a statement waits for another process's write to the file.
constexpr int BUSY_MILLISECONDS = 5000;

// One prepared statement, its parameters bound by position from 1, finalized when it goes.
class Statement {
public:
    // When preparing fails, SQLite leaves the statement null, so there is nothing to finalize
    // although the destructor does not run after this throw.
    Statement(sqlite3* db, const std::string& sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_statement, nullptr) != SQLITE_OK) fail("preparing a statement");
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's string need not outlive
        // the call. The length is passed, so the text is not cut at a zero byte.
        sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, long long value) {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    /// Steps once: true with a row, false when done.
    bool step() {
        // Results other than a row or the end throw, including a file still busy after the
        // timeout.
        const int result = sqlite3_step(m_statement);
        if (result == SQLITE_ROW) return true;
        if (result != SQLITE_DONE) fail("running a statement");
        return false;
    }
    long long integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    std::string text(int column) const {
        // The text is fetched before its length, since fetching may convert the value and change
        // its size. A NULL column has no bytes and becomes an empty string.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))) : "";
    }
    RunEntry entry() const {
        RunEntry run;
        run.id = integer(0);
        run.name = text(1);
        run.day = text(2);
        run.seed = integer(3);
        run.coins = static_cast<int>(integer(4));
        run.time_survived = static_cast<int>(integer(5));
        run.max_level = static_cast<int>(integer(6));
        run.frames = static_cast<int>(integer(7));
        run.digest = text(8);
        return run;
    }

private:
    [[noreturn]] void fail(const char* doing) const {
        throw StoreError(std::string("SQLite: ") + doing + ": " + sqlite3_errmsg(m_db));
    }

    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

void execute(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is SQLite's own allocation, so it is copied before being freed and the
        // exception carries the copy.
        const std::string reason = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError("SQLite: " + reason);
    }
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    // A bare name such as "board.db" has no parent folder, so nothing is made. An error here is
    // left aside because opening the file then fails and reports it.
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still gives a handle, which holds the reason and has to be closed.
        // The reason is copied first, as its text belongs to that handle.
        const std::string reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw StoreError("SQLite: cannot open " + path + ": " + reason);
    }
    // Set before the schema work, so that a server starting while another one migrates waits for
    // it instead of failing at once.
    sqlite3_busy_timeout(m_db, BUSY_MILLISECONDS);
    execute(m_db, "PRAGMA journal_mode = WAL");
    migrate();
}

// Statements live only inside the methods, so none is left open to make the close fail.
SqliteStore::~SqliteStore() { sqlite3_close(m_db); }

void SqliteStore::migrate() {
    // One writer at a time across processes: the schema is read and brought up to date together.
    execute(m_db, "BEGIN IMMEDIATE");
    // BEGIN stays outside the try: if it fails, there is no transaction to roll back.
    try {
        execute(m_db, "CREATE TABLE IF NOT EXISTS schema_steps (version INTEGER PRIMARY KEY)");
        Statement latest(m_db, "SELECT COALESCE(MAX(version), 0) FROM schema_steps");
        // The aggregate gives exactly one row even for an empty table, where COALESCE turns NULL
        // into 0, so the result of the step needs no test.
        latest.step();
        const long long applied = latest.integer(0);
        for (const SchemaStep& step : sqliteSchema()) {
            if (step.version <= applied) continue;
            execute(m_db, step.sql);
            Statement note(m_db, "INSERT INTO schema_steps (version) VALUES (?1)");
            note.bind(1, static_cast<long long>(step.version)).step();
        }
        execute(m_db, "COMMIT");
    } catch (const StoreError&) {
        // Called directly rather than through execute, so a failed rollback cannot replace the
        // error being rethrown. The statements above are already finalized by then.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

RunEntry SqliteStore::add(const RunEntry& run, const std::string& recording, bool& added) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Statement insert(m_db, std::string("INSERT INTO runs (name, day, seed, coins, time_survived, max_level, frames, "
                                       "digest, recording) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) "
                                       "ON CONFLICT (digest) DO NOTHING RETURNING ") +
                               RUN_COLUMNS);
    insert.bind(1, run.name).bind(2, run.day).bind(3, run.seed).bind(4, static_cast<long long>(run.coins));
    insert.bind(5, static_cast<long long>(run.time_survived)).bind(6, static_cast<long long>(run.max_level));
    insert.bind(7, static_cast<long long>(run.frames)).bind(8, run.digest).bind(9, recording);
    // A row comes back only when the insert took place. A digest already kept makes the statement
    // finish at once without one.
    added = insert.step();
    if (added) {
        // Copied out before stepping on, because the next step makes the current row unreadable.
        RunEntry kept = insert.entry();
        // There is no explicit transaction, so the insert commits as its statement finishes.
        // Running it to the end here lets a failed commit surface as StoreError before the run is
        // reported as added.
        while (insert.step()) {}
        return kept;
    }
    Statement kept(m_db, std::string("SELECT ") + RUN_COLUMNS + " FROM runs WHERE digest = ?1");
    kept.bind(1, run.digest);
    if (!kept.step()) throw StoreError("SQLite: a run neither added nor kept");
    return kept.entry();
}

std::optional<RunEntry> SqliteStore::findByDigest(const std::string& digest) {
    // The lock is declared before the statement, so the statement is finalized while the
    // connection is still held.
    std::lock_guard<std::mutex> lock(m_mutex);
    Statement find(m_db, std::string("SELECT ") + RUN_COLUMNS + " FROM runs WHERE digest = ?1");
    find.bind(1, digest);
    if (!find.step()) return std::nullopt;
    return find.entry();
}

std::vector<RunEntry> SqliteStore::board(const std::string& day, int limit) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The id settles full ties: of two runs equal in coins, level and time, the one with the lower
    // id comes first.
    Statement rank(m_db, std::string("SELECT ") + RUN_COLUMNS +
                             " FROM runs WHERE day = ?1 ORDER BY coins DESC, max_level DESC, time_survived DESC, id "
                             "LIMIT ?2");
    rank.bind(1, day).bind(2, static_cast<long long>(limit));
    std::vector<RunEntry> entries;
    while (rank.step()) entries.push_back(rank.entry());
    return entries;
}

std::vector<std::string> SqliteStore::daysBefore(const std::string& day, int limit) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Days compare as text, which matches date order only because they are zero-padded:
    // "2026-09-30" sorts before "2026-10-01".
    Statement days(m_db, "SELECT DISTINCT day FROM runs WHERE day < ?1 ORDER BY day DESC LIMIT ?2");
    days.bind(1, day).bind(2, static_cast<long long>(limit));
    std::vector<std::string> found;
    while (days.step()) found.push_back(days.text(0));
    return found;
}

std::optional<std::string> SqliteStore::recording(long long id) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Statement find(m_db, "SELECT recording FROM runs WHERE id = ?1");
    find.bind(1, id);
    if (!find.step()) return std::nullopt;
    return find.text(0);
}
