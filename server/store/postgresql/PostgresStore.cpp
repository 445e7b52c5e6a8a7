/*
 * Keeps runs in PostgreSQL through a fixed pool of connections. The constructor fills the pool and
 * then brings the schema up to date. Each request holds a Lease, opens a transaction on its
 * connection and turns the rows into RunEntry values. The pool is the state requests share, and
 * its mutex is held only while a connection is taken or given back, so queries on different
 * connections run side by side. Database failures pass through guarded, which turns them into
 * StoreError.
 */
#include "store/postgresql/PostgresStore.h"

#include <pqxx/pqxx>
#include <utility>

namespace {

// The order is a contract with entryOf, which reads by position: a column added or moved here must
// change there too. to_char turns the date into the text form RunEntry holds.
constexpr const char* RUN_COLUMNS =
    "id, name, to_char(day, 'YYYY-MM-DD'), seed, coins, time_survived, max_level, frames, digest";
// Any number of the board's own: every server takes this lock to change the schema.
constexpr long long SCHEMA_LOCK = 0x64656c766978;

RunEntry entryOf(const pqxx::row& row) {
    RunEntry run;
    run.id = row[0].as<long long>();
    run.name = row[1].as<std::string>();
    run.day = row[2].as<std::string>();
    run.seed = row[3].as<long long>();
    run.coins = row[4].as<int>();
    run.time_survived = row[5].as<int>();
    run.max_level = row[6].as<int>();
    run.frames = row[7].as<int>();
    run.digest = row[8].as<std::string>();
    return run;
}

// The database's reason, never the address it was reached by (which may hold a password).
template <typename Action>
auto guarded(const char* doing, Action&& action) {
    // The two specific catches must stand before pqxx::failure, their base class, or they would
    // never be reached. A StoreError thrown inside the action is none of these and passes through
    // unchanged.
    try {
        return action();
    } catch (const pqxx::broken_connection&) {
        throw StoreError(std::string("PostgreSQL: the connection broke while ") + doing);
    } catch (const pqxx::sql_error& error) {
        throw StoreError(std::string("PostgreSQL: ") + doing + ": SQLSTATE " + error.sqlstate());
    } catch (const pqxx::failure& error) {
        throw StoreError(std::string("PostgreSQL: ") + doing + " failed");
    }
}

}  // namespace

// A connection taken from the pool for one request, given back when it goes; a broken one is
// opened again on its next use.
class PostgresStore::Lease {
public:
    // Blocks without a time limit while the pool is empty. The wait gives up the mutex, so a Lease
    // that ends in another thread can return its connection and wake this one.
    explicit Lease(PostgresStore& store) : m_store(store) {
        std::unique_lock<std::mutex> lock(store.m_mutex);
        store.m_returned.wait(lock, [&store] { return !store.m_idle.empty(); });
        m_connection = std::move(store.m_idle.back());
        store.m_idle.pop_back();
    }
    ~Lease() {
        std::lock_guard<std::mutex> lock(m_store.m_mutex);
        m_store.m_idle.push_back(std::move(m_connection));
        m_store.m_returned.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    // Called inside guarded actions, so a failed reconnect also becomes a StoreError. In that case
    // the old closed connection stays in the Lease and goes back to the pool, and the next user
    // tries to open it again.
    pqxx::connection& connection() {
        if (!m_connection->is_open()) m_connection = std::make_unique<pqxx::connection>(m_store.m_address);
        return *m_connection;
    }

private:
    PostgresStore& m_store;
    std::unique_ptr<pqxx::connection> m_connection;
};

PostgresStore::PostgresStore(const std::string& address, int connections) : m_address(address) {
    guarded("connecting", [&] {
        for (int i = 0; i < connections; ++i) m_idle.push_back(std::make_unique<pqxx::connection>(address));
        return 0;
    });
    // Must follow the filling of the pool, because migrate takes a Lease itself. With no
    // connection in the pool, that wait would not end.
    migrate();
}

PostgresStore::~PostgresStore() = default;

void PostgresStore::migrate() {
    Lease lease(*this);
    guarded("bringing the schema up to date", [&] {
        pqxx::work work(lease.connection());
        // Taken before the version is read: a second server waits here, then reads the version the
        // first one committed. The lock belongs to the transaction, so a commit or a rollback
        // releases it.
        work.exec_params("SELECT pg_advisory_xact_lock($1)", SCHEMA_LOCK);
        work.exec("CREATE TABLE IF NOT EXISTS schema_steps (version INTEGER PRIMARY KEY)");
        const int applied = work.exec("SELECT COALESCE(MAX(version), 0) FROM schema_steps")[0][0].as<int>();
        for (const SchemaStep& step : postgresSchema()) {
            // With version 2 recorded and steps 1, 2 and 3 listed, only step 3 runs. An empty
            // table counts as version 0.
            if (step.version <= applied) continue;
            work.exec(step.sql);
            // The step and its record share one transaction, so a failure part way leaves neither
            // behind.
            work.exec_params("INSERT INTO schema_steps (version) VALUES ($1)", step.version);
        }
        work.commit();
        return 0;
    });
}

RunEntry PostgresStore::add(const RunEntry& run, const std::string& recording, bool& added) {
    // Declared outside the action, so the transaction inside has ended before the connection
    // returns to the pool.
    Lease lease(*this);
    return guarded("adding a run", [&] {
        pqxx::work work(lease.connection());
        const pqxx::result inserted = work.exec_params(
            std::string("INSERT INTO runs (name, day, seed, coins, time_survived, max_level, frames, digest, "
                        "recording) VALUES ($1, $2::date, $3, $4, $5, $6, $7, $8, $9) "
                        "ON CONFLICT (digest) DO NOTHING RETURNING ") +
                RUN_COLUMNS,
            run.name, run.day, run.seed, run.coins, run.time_survived, run.max_level, run.frames, run.digest,
            recording);
        // On a digest conflict RETURNING gives no row, so an empty result means the run was there
        // already. The insert first waits for a rival transaction holding the same digest, and the
        // SELECT below can then see the row it committed.
        added = !inserted.empty();
        const pqxx::result kept =
            added ? inserted
                  : work.exec_params(std::string("SELECT ") + RUN_COLUMNS + " FROM runs WHERE digest = $1", run.digest);
        // Leaving by this exception skips the commit, so the transaction is rolled back.
        if (kept.empty()) throw StoreError("PostgreSQL: a run neither added nor kept");
        work.commit();
        return entryOf(kept[0]);
    });
}

std::optional<RunEntry> PostgresStore::findByDigest(const std::string& digest) {
    Lease lease(*this);
    return guarded("finding a run", [&]() -> std::optional<RunEntry> {
        // Nothing is written, so the transaction may simply end without a commit.
        pqxx::read_transaction work(lease.connection());
        const pqxx::result found =
            work.exec_params(std::string("SELECT ") + RUN_COLUMNS + " FROM runs WHERE digest = $1", digest);
        if (found.empty()) return std::nullopt;
        return entryOf(found[0]);
    });
}

std::vector<RunEntry> PostgresStore::board(const std::string& day, int limit) {
    Lease lease(*this);
    return guarded("reading a board", [&] {
        pqxx::read_transaction work(lease.connection());
        const pqxx::result rows = work.exec_params(
            std::string("SELECT ") + RUN_COLUMNS +
                " FROM runs WHERE day = $1::date ORDER BY coins DESC, max_level DESC, time_survived DESC, id LIMIT $2",
            day, limit);
        std::vector<RunEntry> entries;
        for (const pqxx::row& row : rows) entries.push_back(entryOf(row));
        return entries;
    });
}

std::vector<std::string> PostgresStore::daysBefore(const std::string& day, int limit) {
    Lease lease(*this);
    return guarded("reading the days", [&] {
        pqxx::read_transaction work(lease.connection());
        // Sorting the formatted text gives date order, because year, month and day are zero-padded
        // and run from the largest unit to the smallest.
        const pqxx::result rows = work.exec_params(
            "SELECT DISTINCT to_char(day, 'YYYY-MM-DD') AS d FROM runs WHERE day < $1::date ORDER BY d DESC LIMIT $2",
            day, limit);
        std::vector<std::string> days;
        for (const pqxx::row& row : rows) days.push_back(row[0].as<std::string>());
        return days;
    });
}

std::optional<std::string> PostgresStore::recording(long long id) {
    Lease lease(*this);
    return guarded("reading a recording", [&]() -> std::optional<std::string> {
        pqxx::read_transaction work(lease.connection());
        const pqxx::result found = work.exec_params("SELECT recording FROM runs WHERE id = $1", id);
        if (found.empty()) return std::nullopt;
        return found[0][0].as<std::string>();
    });
}
