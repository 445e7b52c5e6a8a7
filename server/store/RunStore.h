#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

/// A verified run as the board keeps it.
struct RunEntry {
    long long id = 0;
    std::string name;
    std::string day;  // YYYY-MM-DD
    long long seed = 0;
    int coins = 0;
    int time_survived = 0;
    int max_level = 0;
    int frames = 0;
    std::string digest;  // SHA-256 of the recording
};

/// The board's store: one interface, one folder a database (sqlite/, postgresql/), each with its
/// schema as numbered SQL files applied in order when the store opens. Every statement is
/// prepared with bound parameters. A failure of the database throws StoreError, whose text names
/// no secret (no password, no connection string).
class RunStore {
public:
    virtual ~RunStore() = default;

    /// Keeps a run and its recording. When a run with the same digest is kept already (the same
    /// recording sent twice, even at once from two servers), nothing is added and that run is
    /// returned; `added` tells which.
    virtual RunEntry add(const RunEntry& run, const std::string& recording, bool& added) = 0;
    /// The run kept for a recording's digest.
    virtual std::optional<RunEntry> findByDigest(const std::string& digest) = 0;
    /// A day's runs, best first: by coins, then the deepest level, then the time survived, then
    /// the earlier sent; at most `limit` of them.
    virtual std::vector<RunEntry> board(const std::string& day, int limit) = 0;
    /// The latest days before `day` that have runs, latest first, at most `limit`.
    virtual std::vector<std::string> daysBefore(const std::string& day, int limit) = 0;
    /// A run's recording, exactly as it was sent.
    virtual std::optional<std::string> recording(long long id) = 0;
};

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Opens the store `where` names: a "postgresql://..." (or "postgres://...") address, or else the
/// path of a SQLite file, made with its folder when missing. Throws StoreError.
std::unique_ptr<RunStore> openStore(const std::string& where);

/// One numbered step of a schema.
struct SchemaStep {
    int version;
    const char* sql;
};
