#include "df/Config.h"

#include "FileText.h"
#include "SettingLine.h"
#include "df/Platform.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

namespace df {

namespace {

// Applies one value to the configuration; false when the value is not acceptable for the key.
using Setter = std::function<bool(Config&, const std::string&)>;

// The largest sizes taken: no screen is wider than this many pixels, and cells beyond this many
// in a row would be too small to see. A bigger window makes X11 stall the start for good.
constexpr long MAX_WINDOW_PIXELS = 16384;
constexpr long MAX_CELLS = 1000;
// A frame of more than a second is no game any more.
constexpr long MAX_FRAME_TIME = 1000;

// A key or value as a warning quotes it: a line of garbage can be any length, the log line not.
std::string quoted(const std::string& text) {
    constexpr size_t MAX_QUOTED = 60;
    if (text.size() <= MAX_QUOTED) return "'" + text + "'";
    size_t cut = MAX_QUOTED;
    // Cut before a whole character, never inside one.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
    return "'" + text.substr(0, cut) + "...' (" + std::to_string(text.size()) + " bytes)";
}

Setter intSetter(int Config::*field, long low, long high) {
    return [field, low, high](Config& config, const std::string& value) {
        long parsed = 0;
        if (!parseWholeNumber(value, low, high, parsed)) return false;
        config.*field = static_cast<int>(parsed);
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

const std::map<std::string, Setter>& setters() {
    static const std::map<std::string, Setter> table = {
        {"window_width", intSetter(&Config::window_width, 1, MAX_WINDOW_PIXELS)},
        {"window_height", intSetter(&Config::window_height, 1, MAX_WINDOW_PIXELS)},
        {"columns", intSetter(&Config::columns, 1, MAX_CELLS)},
        {"rows", intSetter(&Config::rows, 1, MAX_CELLS)},
        {"window_title", textSetter(&Config::window_title, true)},
        {"font_file", textSetter(&Config::font_file, false)},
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
             long seed = 0;
             if (!parseWholeNumber(value, 0, UINT_MAX, seed)) return false;
             config.has_random_seed = true;
             config.random_seed = static_cast<unsigned int>(seed);
             return true;
         }},
        {"redraw_unchanged",
         [](Config& config, const std::string& value) {
             long flag = 0;
             if (!parseWholeNumber(value, 0, 1, flag)) return false;
             config.redraw_unchanged = flag == 1;
             return true;
         }},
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
    // A byte order mark, as some editors write one, is no part of the first key.
    const std::string bom = "\xEF\xBB\xBF";
    std::istringstream lines(text.compare(0, bom.size(), bom) == 0 ? text.substr(bom.size()) : text);
    std::string raw;
    int line_number = 0;
    while (std::getline(lines, raw)) {
        ++line_number;
        const std::string content = raw.substr(0, raw.find('#'));
        const std::string line = trimBlanks(content);
        if (line.empty()) continue;

        const std::string where = file_name + " line " + std::to_string(line_number) + ": ";
        // The line itself is not repeated: its bytes would garble the log.
        const std::string text_fault = findTextFault(content);
        if (!text_fault.empty()) {
            warnings.push_back(where + text_fault + "; line ignored");
            continue;
        }
        SettingLine setting;
        if (!SettingLine::split(line, setting)) {
            warnings.push_back(where + "key " + quoted(line) + " has no '= value'; line ignored");
            continue;
        }
        const std::string& key = setting.key;
        const std::string& value = setting.value;
        if (key.empty()) {
            warnings.push_back(where + "no key before '='; line ignored");
            continue;
        }
        const auto setter = setters().find(key);
        if (setter == setters().end()) {
            warnings.push_back(where + "unknown key " + quoted(key) + "; line ignored");
            continue;
        }
        if (!setter->second(*this, value)) {
            warnings.push_back(where + "bad value " + quoted(value) + " for key '" + key + "'; default kept");
        }
    }
}

void Config::load(const std::string& path, bool required) {
    std::string text;
    if (!readRegularFile(path, text)) {
        // The default file may be absent; one that is there but cannot be read is worth a line.
        std::error_code ignored;
        if (required || std::filesystem::exists(path, ignored)) {
            warnings.push_back("cannot read " + path + "; defaults kept");
        }
        return;
    }
    parse(text, path);
}

Config Config::fromEnvironment() {
    Config config;
    const char* named = std::getenv("DRAGONFLY_CONFIG");
    if (named && *named) {
        config.load(named, true);
    } else {
        config.load("df-config.txt", false);
    }
    config.log_file = logFileFromEnvironment(config.log_file);
    return config;
}

std::string Config::logFileFromEnvironment(const std::string& fallback) {
    const char* named = std::getenv("DRAGONFLY_LOG");
    return named && *named ? named : fallback;
}

}  // namespace df
