#pragma once

#include <optional>
#include <string>

/// How `delvix-board` is started:
///   --listen ADDRESS:PORT   where it listens (127.0.0.1:8080; port 0 takes any free port)
///   --db FILE | --db postgresql://...   the store (board.sqlite in the working folder)
///   --site FOLDER           the web page's folder, served beside the board (none by default)
///   --game PROGRAM          the game that replays runs (the one built beside the board)
///   --work FOLDER           where replays get their folders ($TMPDIR or /tmp)
///   --replay-slots N        replays at once (the machine's cores)
///   --runs-per-minute N     runs one address may send a minute (30; 0 for no limit)
struct BoardOptions {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string db = "board.sqlite";
    std::string site;
    std::string game;
    std::string work;
    int replay_slots = 0;
    int runs_per_minute = 0;

    /// Reads the command line over the defaults; the reason, one line, when it is wrong.
    static std::optional<std::string> parse(int argc, char** argv, BoardOptions& out);
};
