// Writes or checks the record of the levels the game builds for the seeds 1 to 25:
//   delvix_golden --write FILE   (re)writes the record
//   delvix_golden --check FILE   compares a fresh record with FILE and names the first difference
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "LevelDump.h"

namespace {

constexpr unsigned int LAST_SEED = 25;
constexpr int LEVELS_PER_SEED = 3;

std::string readFile(const std::string& path, bool& found) {
    std::ifstream in(path, std::ios::binary);
    found = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// 0 when both texts are equal; otherwise prints the first line that differs and returns 1.
int compare(const std::string& expected, const std::string& actual, const std::string& path) {
    std::istringstream want(expected);
    std::istringstream got(actual);
    std::string want_line;
    std::string got_line;
    for (int line = 1;; ++line) {
        const bool has_want = static_cast<bool>(std::getline(want, want_line));
        const bool has_got = static_cast<bool>(std::getline(got, got_line));
        if (!has_want && !has_got) return 0;
        if (has_want && has_got && want_line == got_line) continue;
        std::printf(
            "%s:%d: the levels differ from the record\n  recorded:  %s\n  generated: %s\n"
            "Rewrite the record with `make golden` if the change is meant.\n",
            path.c_str(), line, has_want ? want_line.c_str() : "(end of file)",
            has_got ? got_line.c_str() : "(end of file)");
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string(argv[1]) != "--write" && std::string(argv[1]) != "--check")) {
        std::fprintf(stderr, "usage: %s --write|--check FILE\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const std::string path = argv[2];

    // Headless and silent: the tool never needs a sound card.
    setenv("ALSOFT_DRIVERS", "null", 0);
    std::string dump;
    for (unsigned int seed = 1; seed <= LAST_SEED; ++seed) dump += dumpRun(seed, LEVELS_PER_SEED);

    if (mode == "--write") {
        std::ofstream out(path, std::ios::binary);
        out << dump;
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        return 0;
    }
    bool found = false;
    const std::string recorded = readFile(path, found);
    if (!found) {
        std::printf("%s: no record; write it with `make golden`\n", path.c_str());
        return 1;
    }
    return compare(recorded, dump, path);
}
