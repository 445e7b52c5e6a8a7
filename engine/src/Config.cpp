#include "df/Config.h"

#include "FileText.h"
#include "SettingLine.h"
#include "df/Platform.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <utility>

namespace df {

namespace {

// Applies one value to the configuration; false when the value is not acceptable for the key.
using Setter = std::function<bool(Config&, const std::string&)>;

// The largest sizes taken: no screen is wider than this many pixels, and cells beyond this many
// in a row would be too small to see. A bigger window makes X11 stall the start for good.
constexpr long long MAX_WINDOW_PIXELS = 16384;
constexpr long long MAX_CELLS = 1000;
// A frame of more than a second is no game any more.
constexpr long long MAX_FRAME_TIME = 1000;
// No title bar shows more; a title of megabytes makes the X server end the game.
constexpr size_t MAX_TITLE_CHARACTERS = 256;

// The characters of UTF-8 text: every byte but the continuation bytes starts one.
size_t characterCount(const std::string& text) {
    size_t count = 0;
    for (const char byte : text) {
        if ((static_cast<unsigned char>(byte) & 0xc0) != 0x80) ++count;
    }
    return count;
}

// The lines of `text`, each ended by a line feed, a carriage return and a line feed, or a carriage
// return alone (as old Mac editors save): a file of lone carriage returns is as many lines, and no
// carriage return is left inside a line to reach the log.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t at = 0; at < text.size(); ++at) {
        const char byte = text[at];
        if (byte != '\n' && byte != '\r') {
            line += byte;
            continue;
        }
        if (byte == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A key or value as a warning quotes it: a line of garbage can be any length, the log line not.
std::string quoted(const std::string& text) {
    constexpr size_t MAX_QUOTED = 60;
    if (text.size() <= MAX_QUOTED) return "'" + text + "'";
    size_t cut = MAX_QUOTED;
    // Cut before a whole character, never inside one.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
    return "'" + text.substr(0, cut) + "...' (" + std::to_string(text.size()) + " bytes)";
}

// A file a settings file names by a relative path lies beside that settings file, wherever the
// game is started from; absolute paths, and settings read from the working folder, stay as written.
std::string besideSettings(const std::string& settings_path, const std::string& named) {
    const std::filesystem::path folder = std::filesystem::path(settings_path).parent_path();
    if (named.empty() || folder.empty() || std::filesystem::path(named).is_absolute()) return named;
    return (folder / named).string();
}

// Why the file at `path` that is there gives no settings: the system's reason, or what it is instead.
std::string whyUnreadable(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) return error.message();
    if (std::filesystem::is_directory(status)) return std::strerror(EISDIR);
    if (!std::filesystem::is_regular_file(status)) return "not a regular file";
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::strerror(errno);
    return "read failed";
}

Setter intSetter(int Config::*field, long long low, long long high) {
    return [field, low, high](Config& config, const std::string& value) {
        long long parsed = 0;
        if (!parseWholeNumber(value, low, high, parsed)) return false;
        config.*field = static_cast<int>(parsed);
        return true;
    };
}

Setter flagSetter(bool Config::*field) {
    return [field](Config& config, const std::string& value) {
        long long flag = 0;
        if (!parseWholeNumber(value, 0, 1, flag)) return false;
        config.*field = flag == 1;
        return true;
    };
}

Setter textSetter(std::string Config::*field, bool may_be_empty) {
    return [field, may_be_empty](Config& config, const std::string& value) {
        if (value.empty() && !may_be_empty) return false;
        config.*field = value;
        return true;
    };
}

// Why a setter refused `value`: a title only ever for its length.
std::string rejection(const std::string& key, const std::string& value) {
    if (key == "window_title") {
        return "a window_title of " + std::to_string(characterCount(value)) + " characters, more than the " +
               std::to_string(MAX_TITLE_CHARACTERS) + " a title may have";
    }
    return "bad value " + quoted(value) + " for key '" + key + "'";
}

const std::map<std::string, Setter>& setters() {
    static const std::map<std::string, Setter> table = {
        {"window_width", intSetter(&Config::window_width, 1, MAX_WINDOW_PIXELS)},
        {"window_height", intSetter(&Config::window_height, 1, MAX_WINDOW_PIXELS)},
        {"columns", intSetter(&Config::columns, 1, MAX_CELLS)},
        {"rows", intSetter(&Config::rows, 1, MAX_CELLS)},
        {"window_title",
         [](Config& config, const std::string& value) {
             if (characterCount(value) > MAX_TITLE_CHARACTERS) return false;
             config.window_title = value;
             return true;
         }},
        {"font_file", textSetter(&Config::font_file, false)},
        {"window_icon", textSetter(&Config::window_icon, true)},
        {"frame_time", intSetter(&Config::frame_time, 0, MAX_FRAME_TIME)},
        {"log_file", textSetter(&Config::log_file, false)},
        {"record_file", textSetter(&Config::record_file, true)},
        {"replay_file", textSetter(&Config::replay_file, true)},
        {"background_color",
         [](Config& config, const std::string& value) {
             const Color color = colorFromString(value);
             if (color == UNDEFINED_COLOR) return false;
             config.background_color = color;
             return true;
         }},
        {"random_seed",
         [](Config& config, const std::string& value) {
             long long seed = 0;
             if (!parseWholeNumber(value, 0, UINT_MAX, seed)) return false;
             config.has_random_seed = true;
             config.random_seed = static_cast<unsigned int>(seed);
             return true;
         }},
        {"redraw_unchanged", flagSetter(&Config::redraw_unchanged)},
        {"keep_runs", flagSetter(&Config::keep_runs)},
        {"display",
         [](Config& config, const std::string& value) {
             if (!findDisplayKind(value)) return false;
             config.display = value;
             return true;
         }},
    };
    return table;
}

}  // namespace

void Config::parse(const std::string& text, const std::string& file_name) {
    // A file of junk gives a few warnings, not one a line: they all say the same.
    int unshown_warnings = 0;
    auto warn = [this, &unshown_warnings](const std::string& warning) {
        if (warnings.size() < MAX_WARNINGS) {
            warnings.push_back(warning);
        } else {
            ++unshown_warnings;
        }
    };
    std::map<std::string, int> key_lines;  // the line each key was last set on

    // A byte order mark is no part of the first key.
    const std::vector<std::string> lines = splitLines(withoutByteOrderMark(text));
    int line_number = 0;
    for (const std::string& raw : lines) {
        ++line_number;
        const std::string content = raw.substr(0, raw.find('#'));
        const std::string line = trimBlanks(content);
        if (line.empty()) continue;

        const std::string where = file_name + " line " + std::to_string(line_number) + ": ";
        // The line itself is not repeated: its bytes would garble the log.
        const std::string text_fault = findTextFault(content);
        if (!text_fault.empty()) {
            warn(where + text_fault + "; line ignored");
            continue;
        }
        SettingLine setting;
        if (!SettingLine::split(line, setting)) {
            warn(where + "key " + quoted(line) + " has no '= value'; line ignored");
            continue;
        }
        const std::string& key = setting.key;
        const std::string& value = setting.value;
        if (key.empty()) {
            warn(where + "no key before '='; line ignored");
            continue;
        }
        const auto setter = setters().find(key);
        if (setter == setters().end()) {
            warn(where + "unknown key " + quoted(key) + "; line ignored");
            continue;
        }
        const auto earlier = key_lines.find(key);
        if (earlier != key_lines.end()) {
            warn(where + "key '" + key + "' was set on line " + std::to_string(earlier->second) +
                 " too; this line's value is taken");
        }
        key_lines[key] = line_number;
        if (!setter->second(*this, value)) warn(where + rejection(key, value) + "; default kept");
    }
    if (unshown_warnings > 0) {
        warnings.push_back(file_name + ": " + std::to_string(unshown_warnings) + " more warnings like these not shown");
    }
}

void Config::load(const std::string& path, bool required) {
    std::error_code size_error;
    const std::uintmax_t size = std::filesystem::file_size(path, size_error);
    if (isRegularFile(path) && !size_error && size > MAX_FILE_BYTES) {
        warnings.push_back(path + " is " + std::to_string(size) + " bytes, more than the " +
                           std::to_string(MAX_FILE_BYTES) + " a configuration may be; defaults kept");
        return;
    }
    std::string text;
    // Only a regular file is read: a FIFO would be read forever, a device could be.
    if (!readRegularFile(path, text)) {
        // The default file may be absent; one that is there but cannot be read is worth a line.
        std::error_code ignored;
        if (required || std::filesystem::exists(path, ignored)) {
            unreadable = "cannot read " + path + ": " + whyUnreadable(path) + "; defaults kept";
            warnings.push_back(unreadable);
        }
        return;
    }
    config_file = path;
    const std::string record_before = record_file;
    const std::string replay_before = replay_file;
    const std::string icon_before = window_icon;
    parse(text, path);
    if (window_icon != icon_before) window_icon = besideSettings(path, window_icon);
    if (record_file != record_before) record_file = besideSettings(path, record_file);
    if (replay_file != replay_before) replay_file = besideSettings(path, replay_file);
}

Config Config::fromEnvironment() {
    Config config;
    // The program's own settings, beside it, come first: the player's file sets any of them again.
    config.load(PROGRAM_SETTINGS_FILE, false);
    const char* named = std::getenv("DRAGONFLY_CONFIG");
    if (named && *named) {
        config.load(named, true);
    } else {
        config.load("df-config.txt", false);
    }
    config.log_file = logFileFromEnvironment(config.log_file);
    const char* display = std::getenv("DRAGONFLY_DISPLAY");
    if (display && *display) {
        if (findDisplayKind(display)) {
            config.display = display;
        } else {
            config.warnings.push_back("DRAGONFLY_DISPLAY names no display this program has (" + quoted(display) +
                                      "); display '" + config.display + "' kept");
        }
    }
    // The launcher's day's run names its seed and its recording here, over the file's settings.
    const std::pair<const char*, const char*> from_environment[] = {
        {"DRAGONFLY_SEED", "random_seed"},
        {"DRAGONFLY_RECORD", "record_file"},
    };
    for (const auto& [variable, key] : from_environment) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        if (!setters().at(key)(config, value)) {
            config.warnings.push_back(std::string(variable) + ": " + rejection(key, value) + "; not used");
        }
    }
    config.applyLauncherEnvironment(std::getenv("DRAGONFLY_WATCH"), std::getenv("DRAGONFLY_KEEP_RUNS"));
    return config;
}

void Config::applyLauncherEnvironment(const char* watched, const char* keep_folder) {
    if (watched != nullptr && *watched != '\0') {
        // Watching a run plays it and writes nothing over it or anything else.
        replay_file = watched;
        record_file.clear();
        watch = true;
    }
    // A run of the player's own recording, or a replay, is no run to keep.
    if (keep_folder != nullptr && *keep_folder != '\0' && keep_runs && record_file.empty() && replay_file.empty()) {
        keep_runs_folder = keep_folder;
    }
}

std::string Config::logFileFromEnvironment(const std::string& fallback) {
    const char* named = std::getenv("DRAGONFLY_LOG");
    return named && *named ? named : fallback;
}

}  // namespace df
