/*
 * Fills a BoardOptions from the command line. parse sets the defaults that depend on the machine
 * or the build, then reads options in pairs of name and value, a later one replacing an earlier.
 * It stops at the first mistake and returns its reason, with out perhaps partly filled.
 */
#include "BoardOptions.h"

#include <cstdlib>
#include <string_view>
#include <thread>

#include "BoardLimits.h"

namespace {

// Takes digits only, so signs and spaces are refused. Nine digits at most fit an int, and out is
// left alone on failure.
bool readCount(const std::string& text, int low, int high, int& out) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const int value = std::stoi(text);
    if (value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

std::optional<std::string> BoardOptions::parse(int argc, char** argv, BoardOptions& out) {
    out.game = DELVIX_GAME;
    const char* temporary = std::getenv("TMPDIR");
    out.work = temporary && *temporary ? temporary : "/tmp";
    // hardware_concurrency may return 0 when the count is unknown; one slot is the least.
    out.replay_slots = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    out.runs_per_minute = board_limits::RUNS_PER_MINUTE_PER_ADDRESS;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) return "'" + std::string(option) + "' needs a value";
        const std::string value = argv[++i];
        if (option == "--listen") {
            // The last colon splits address from port, so "::1:8080" gives "::1" and 8080, while
            // ":8080" is refused for its missing address.
            const std::size_t colon = value.rfind(':');
            if (colon == std::string::npos || colon == 0 || !readCount(value.substr(colon + 1), 0, 65535, out.port)) {
                return "--listen takes ADDRESS:PORT, such as 127.0.0.1:8080";
            }
            out.host = value.substr(0, colon);
        } else if (option == "--db") {
            if (value.empty()) return "--db takes a file or a postgresql:// address";
            out.db = value;
        } else if (option == "--site") {
            out.site = value;
        } else if (option == "--game") {
            out.game = value;
        } else if (option == "--work") {
            out.work = value;
        } else if (option == "--replay-slots") {
            if (!readCount(value, 1, 1024, out.replay_slots)) return "--replay-slots takes a number from 1 to 1024";
        } else if (option == "--runs-per-minute") {
            if (!readCount(value, 0, 1000000, out.runs_per_minute)) return "--runs-per-minute takes a number";
        } else {
            return "unknown option '" + std::string(option) + "'";
        }
    }
    return std::nullopt;
}
