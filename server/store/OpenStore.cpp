/*
 * Chooses the store by how the address begins: either PostgreSQL prefix gives a pooled store, and
 * other text goes to SQLite unchanged as a path.
 */
#include <thread>

#include "store/RunStore.h"
#include "store/postgresql/PostgresStore.h"
#include "store/sqlite/SqliteStore.h"

std::unique_ptr<RunStore> openStore(const std::string& where) {
    // Searching backwards from position 0 can match only at the start, so each test is a prefix
    // test.
    if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0) {
        // A connection for each request a server handles at once.
        const int connections = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
        return std::make_unique<PostgresStore>(where, connections);
    }
    return std::make_unique<SqliteStore>(where);
}
