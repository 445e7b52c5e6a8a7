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
/// file, the line number and the key) and keeps the default. A key set twice gives a warning
/// naming both lines; the later value is taken. A file gives at most MAX_WARNINGS warnings, then
/// one line saying how many more there were. A file of more than MAX_FILE_BYTES, or one that is
/// no regular file (a FIFO, a device), is not read at all (one warning).
struct Config {
    /// The log's name when neither the environment nor the file names one.
    static constexpr const char* DEFAULT_LOG_FILE = "dragonfly.log";

    static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024;
    static constexpr size_t MAX_WARNINGS = 20;

    int window_width = 1024;                 // pixels
    int window_height = 768;                 // pixels
    int columns = 80;                        // cells
    int rows = 24;                           // cells
    std::string window_title = "Dragonfly";  // at most 256 characters
    std::string font_file = "df-font.ttf";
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

    /// The file these settings were read from ("" when none was); a recording must not overwrite it.
    std::string config_file;
    /// Warnings found while reading, one line each ("df-config.txt line 3: unknown key 'speed';
    /// line ignored"), for the game manager to log as "Config: <warning>" once the log is open.
    std::vector<std::string> warnings;

    /// Applies the settings of `text`, read from a file called `file_name` (used in warnings only).
    void parse(const std::string& text, const std::string& file_name);

    /// Reads the file at `path` into this configuration. A missing file is no warning when
    /// `required` is false (the default config file is optional); one named by the environment is.
    /// Something there that cannot be read (a directory, a file without read access) always is.
    /// A relative record_file or replay_file in the file is taken relative to the file's folder.
    void load(const std::string& path, bool required);

    /// The configuration the engine starts with: defaults, then the file named by DRAGONFLY_CONFIG
    /// or "df-config.txt". DRAGONFLY_LOG, when set, names the log file.
    static Config fromEnvironment();

    /// The log file DRAGONFLY_LOG names, or `fallback` when it is unset or empty.
    static std::string logFileFromEnvironment(const std::string& fallback = DEFAULT_LOG_FILE);
};

}  // namespace df
