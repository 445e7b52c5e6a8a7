#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "df/Color.h"

namespace df {

/// The engine's settings. The file is "df-config.txt" in the working directory, or the one named
/// by DRAGONFLY_CONFIG: lines `key = value`, '#' starts a comment, blank lines are ignored. An
/// unreadable file, a malformed line, an unknown key or a bad value gives one warning (naming the
/// file, the line number and the key) and keeps the default. Lines end in a line feed, a carriage
/// return and a line feed, or a carriage return alone. A key set twice gives a warning
/// naming both lines; the later value is taken. A file gives at most MAX_WARNINGS warnings, then
/// one line saying how many more there were. A file of more than MAX_FILE_BYTES, or one that is
/// no regular file (a FIFO, a device), is not read at all (one warning).
///
/// A program may ship settings of its own in PROGRAM_SETTINGS_FILE in the working directory (an
/// installed game's title and icon); they are read first, in the same form, and the player's file
/// sets any of them again.
struct Config {
    /// The log's name when neither the environment nor the file names one.
    static constexpr const char* DEFAULT_LOG_FILE = "dragonfly.log";
    /// The program's own settings, read before the player's when present.
    static constexpr const char* PROGRAM_SETTINGS_FILE = "df-defaults.cfg";

    static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024;
    static constexpr size_t MAX_WARNINGS = 20;

    int window_width = 1024;                 // pixels
    int window_height = 768;                 // pixels
    int columns = 80;                        // cells
    int rows = 24;                           // cells
    std::string window_title = "Dragonfly";  // at most 256 characters
    std::string font_file = "df-font.ttf";
    /// A PNG file the window shows as its icon (on the taskbar and in the window switcher); empty:
    /// none. A picture that cannot be used gives one log line and the window goes on without.
    std::string window_icon;
    int frame_time = 33;  // milliseconds per frame; 0 means no sleep
    Color background_color = BLACK;
    std::string log_file = DEFAULT_LOG_FILE;
    bool has_random_seed = false;
    unsigned int random_seed = 0;  // used only when has_random_seed
    // The display kind (see Platform.h): "window", "headless", or another the platform offers. A
    // name the program does not have is a bad value.
    std::string display = "window";
    bool redraw_unchanged = false;  // the display draws every frame, even one equal to the last
    std::string record_file;        // empty: no recording; else the run is recorded there
    std::string replay_file;        // empty: input from the keyboard; else the recording played back
    /// 0 turns off the runs the installed game keeps (see keep_runs_folder).
    bool keep_runs = true;
    /// From DRAGONFLY_KEEP_RUNS: the folder where each run is recorded into a file of its own,
    /// named by its start time and seed (see KeptRunName). Empty when the settings name a
    /// record_file (theirs wins) or a replay_file, or turn keep_runs off.
    std::string keep_runs_folder;
    /// The replay is being watched: the player's keys steer it (see WatchControls) and never reach
    /// the game. Set by DRAGONFLY_WATCH, which names the recording.
    bool watch = false;

    /// The file these settings were read from ("" when none was); a recording must not overwrite it.
    std::string config_file;
    /// The folder of the game's pictures, music and sounds ("" when the game names none), set by
    /// the game, not by the file: no file the game writes may be one of its files.
    std::string assets_folder;
    /// Warnings found while reading, one line each ("df-config.txt line 3: unknown key 'speed';
    /// line ignored"), for the game manager to log as "Config: <warning>" once the log is open.
    std::vector<std::string> warnings;
    /// The warning, among them, that the settings file is there but cannot be read ("cannot read
    /// <path>: <reason>; defaults kept"), or "": it is said to the player too, not only logged.
    std::string unreadable;

    /// Applies the settings of `text`, read from a file called `file_name` (used in warnings only).
    void parse(const std::string& text, const std::string& file_name);

    /// Reads the file at `path` into this configuration. A missing file is no warning when
    /// `required` is false (the default config file is optional); one named by the environment is.
    /// Something there that cannot be read (a directory, a file without read access) always is.
    /// A relative record_file, replay_file or window_icon in the file is taken relative to the
    /// file's folder.
    void load(const std::string& path, bool required);

    /// The configuration the engine starts with: defaults, then PROGRAM_SETTINGS_FILE, then the
    /// file named by DRAGONFLY_CONFIG or "df-config.txt". DRAGONFLY_LOG, when set, names the log
    /// file; DRAGONFLY_DISPLAY, when set, the display kind (a name the program does not have is a
    /// warning, and the display of the files is kept); DRAGONFLY_SEED and DRAGONFLY_RECORD, when
    /// set, stand for random_seed and record_file (a bad value is a warning). DRAGONFLY_WATCH, when
    /// set, names a recording to watch: it is the replay_file, and nothing is recorded.
    /// DRAGONFLY_KEEP_RUNS names the folder of kept runs (see keep_runs_folder).
    static Config fromEnvironment();

    /// What the launcher's two variables ask, given their values (nullptr when unset): a
    /// recording to watch, and the folder of kept runs.
    void applyLauncherEnvironment(const char* watched, const char* keep_folder);

    /// The log file DRAGONFLY_LOG names, or `fallback` when it is unset or empty.
    static std::string logFileFromEnvironment(const std::string& fallback = DEFAULT_LOG_FILE);
};

}  // namespace df
