-- The verified runs, one a recording: its digest keeps the same recording from counting twice.
CREATE TABLE runs (
    id BIGSERIAL PRIMARY KEY,
    name TEXT NOT NULL,
    day DATE NOT NULL,
    seed BIGINT NOT NULL,
    coins INTEGER NOT NULL,
    time_survived INTEGER NOT NULL,
    max_level INTEGER NOT NULL,
    frames INTEGER NOT NULL,
    digest TEXT NOT NULL UNIQUE,
    recording TEXT NOT NULL,
    sent_at TIMESTAMPTZ NOT NULL DEFAULT now()
);
CREATE INDEX runs_by_rank ON runs (day, coins DESC, max_level DESC, time_survived DESC, id);
