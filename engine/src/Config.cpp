#include "df/Config.h"

#include "SettingLine.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace df {

namespace {

// Applies one value to the configuration; false when the value is not acceptable for the key.
using Setter = std::function<bool(Config&, const std::string&)>;

Setter intSetter(int Config::*field, long low) {
    return [field, low](Config& config, const std::string& value) {
        long parsed = 0;
        if (!parseWholeNumber(value, low, INT_MAX, parsed)) return false;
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
        {"window_width", intSetter(&Config::window_width, 1)},
        {"window_height", intSetter(&Config::window_height, 1)},
        {"columns", intSetter(&Config::columns, 1)},
        {"rows", intSetter(&Config::rows, 1)},
        {"window_title", textSetter(&Config::window_title, true)},
        {"font_file", textSetter(&Config::font_file, false)},
        {"frame_time", intSetter(&Config::frame_time, 0)},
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
             if (value == "window") {
                 config.display = Config::DisplayKind::Window;
             } else if (value == "headless") {
                 config.display = Config::DisplayKind::Headless;
             } else {
                 return false;
             }
             return true;
         }},
    };
    return table;
}

} // namespace

void Config::parse(const std::string& text, const std::string& file_name) {
    std::istringstream lines(text);
    std::string raw;
    int line_number = 0;
    while (std::getline(lines, raw)) {
        ++line_number;
        const std::string line = trimBlanks(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;

        const std::string where = "Config: " + file_name + " line " + std::to_string(line_number) + ": ";
        SettingLine setting;
        if (!SettingLine::split(line, setting)) {
            warnings.push_back(where + "key '" + line + "' has no '= value'; line ignored");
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
            warnings.push_back(where + "unknown key '" + key + "'; line ignored");
            continue;
        }
        if (!setter->second(*this, value)) {
            warnings.push_back(where + "bad value '" + value + "' for key '" + key + "'; default kept");
        }
    }
}

void Config::load(const std::string& path, bool required) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (required) warnings.push_back("Config: cannot read " + path + "; defaults kept");
        return;
    }
    std::ostringstream text;
    text << file.rdbuf();
    parse(text.str(), path);
}

Config Config::fromEnvironment() {
    Config config;
    const char* named = std::getenv("DRAGONFLY_CONFIG");
    if (named && *named) {
        config.load(named, true);
    } else {
        config.load("df-config.txt", false);
    }
    const char* log = std::getenv("DRAGONFLY_LOG");
    if (log && *log) config.log_file = log;
    return config;
}

} // namespace df
