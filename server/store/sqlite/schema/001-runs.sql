-- The verified runs, one a recording: its digest keeps the same recording from counting twice.
CREATE TABLE runs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    day TEXT NOT NULL,
    seed INTEGER NOT NULL,
    coins INTEGER NOT NULL,
    time_survived INTEGER NOT NULL,
    max_level INTEGER NOT NULL,
    frames INTEGER NOT NULL,
    digest TEXT NOT NULL UNIQUE,
    recording TEXT NOT NULL,
    sent_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now'))
);
CREATE INDEX runs_by_rank ON runs (day, coins DESC, max_level DESC, time_survived DESC, id);
