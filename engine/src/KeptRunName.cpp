/*
 * Builds and reads back the file names of recordings, made of a UTC start time, a seed and a copy
 * number. Parsing ends by building the name again and comparing the two, so both directions must
 * change together. The search for a free path tries the same names with rising copy numbers.
 */
#include "df/KeptRunName.h"

#include <cstdio>
#include <filesystem>

namespace df {

namespace {

constexpr int MAX_COPIES = 100;

}  // namespace

std::string KeptRunName::make(std::time_t start, unsigned int seed, int copy) {
    std::tm utc{};
    gmtime_r(&start, &utc);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H-%M-%SZ", &utc);
    std::string name = std::string(when) + "_seed" + std::to_string(seed);
    // Start 0, seed 7 and copy 2 give 1970-01-01T00-00-00Z_seed7-2.rec.
    if (copy > 1) name += "-" + std::to_string(copy);
    return name + ".rec";
}

// start and seed are set before the last check, so they count only when this returns true.
bool KeptRunName::parse(const std::string& name, std::time_t& start, unsigned int& seed) {
    std::tm utc{};
    unsigned int parsed_seed = 0;
    int copy = 1;
    int used = 0;
    const int fields = std::sscanf(name.c_str(), "%4d-%2d-%2dT%2d-%2d-%2dZ_seed%u%n", &utc.tm_year, &utc.tm_mon,
                                   &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &parsed_seed, &used);
    if (fields != 7) return false;
    std::string rest = name.substr(static_cast<size_t>(used));
    if (rest.size() > 1 && rest[0] == '-') {
        int copy_used = 0;
        if (std::sscanf(rest.c_str(), "-%d%n", &copy, &copy_used) != 1 || copy < 2) return false;
        rest = rest.substr(static_cast<size_t>(copy_used));
    }
    if (rest != ".rec") return false;
    // tm counts years from 1900 and months from 0: 2024-03 becomes 124 and 2.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    start = timegm(&utc);
    seed = parsed_seed;
    // Only what make() would write back: no leading zeros left out, no out-of-range fields.
    return make(start, seed, copy) == name;
}

std::string KeptRunName::freePath(const std::string& folder, std::time_t start, unsigned int seed) {
    for (int copy = 1; copy <= MAX_COPIES; ++copy) {
        const std::filesystem::path path = std::filesystem::path(folder) / make(start, seed, copy);
        std::error_code ignored;
        // Links are not followed, so a dangling one counts as taken too.
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ignored))) return path.string();
    }
    return "";
}

}  // namespace df
