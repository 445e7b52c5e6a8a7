#include "Verifier.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "df/GameManager.h"

namespace fs = std::filesystem;

namespace {

// The settings a replay plays with; every path lies in its own folder.
constexpr const char* REPLAY_SETTINGS =
    "display = headless\n"
    "frame_time = 0\n"
    "replay_file = run.rec\n"
    "log_file = replay.log\n";

// How a child is told apart from its start failing: the status exec's failure exits with.
constexpr int EXEC_FAILED = 127;

bool writeFile(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file.flush());
}

// At most `limit` bytes of a file the child wrote.
std::string readBounded(const fs::path& path, std::size_t limit) {
    std::ifstream file(path, std::ios::binary);
    std::string text(limit, '\0');
    file.read(text.data(), static_cast<std::streamsize>(limit));
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

// The game's own word on a failed replay: its line "Replay: <file>: <why>" on standard error.
std::string replayComplaint(const std::string& errors) {
    std::istringstream lines(errors);
    std::string line;
    while (std::getline(lines, line)) {
        // The file is the replay's own, in a folder no client knows: only the reason is told.
        static const std::string NAMED_FILE = "run.rec: ";
        const std::size_t reason = line.find(NAMED_FILE);
        if (line.rfind("Replay: ", 0) == 0 && reason != std::string::npos) {
            return line.substr(reason + NAMED_FILE.size(), 200);
        }
    }
    return "";
}

// Takes the network away from the calling process: a namespace of its own with no interfaces
// but a loopback that is down. An unprivileged process may need a user namespace for it.
bool leaveTheNetwork() {
    if (unshare(CLONE_NEWNET) == 0) return true;
    return unshare(CLONE_NEWUSER | CLONE_NEWNET) == 0;
}

void setLimit(int resource, std::uint64_t value, std::uint64_t hard_value) {
    const rlimit limit{static_cast<rlim_t>(value), static_cast<rlim_t>(hard_value)};
    setrlimit(resource, &limit);
}

void setLimit(int resource, std::uint64_t value) { setLimit(resource, value, value); }

// Address sanitizer reserves terabytes of shadow memory: a sanitizer build's replays run without a
// memory limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool LIMIT_MEMORY = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool LIMIT_MEMORY = false;
#else
constexpr bool LIMIT_MEMORY = true;
#endif
#else
constexpr bool LIMIT_MEMORY = true;
#endif

}  // namespace

std::optional<RunResult> firstRunResult(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        RunResult result;
        std::size_t at = 0;
        // The line, piece by piece: each text exactly, each count of 1 to 9 digits.
        const auto text = [&line, &at](const char* expected) {
            const std::size_t length = std::strlen(expected);
            if (line.compare(at, length, expected) != 0) return false;
            at += length;
            return true;
        };
        const auto count = [&line, &at](int& out) {
            std::size_t digits = 0;
            while (at + digits < line.size() && digits < 10 &&
                   std::isdigit(static_cast<unsigned char>(line[at + digits]))) {
                ++digits;
            }
            if (digits == 0 || digits > 9) return false;
            out = std::stoi(line.substr(at, digits));
            at += digits;
            return true;
        };
        if (text("You died \xe2\x80\x94 ") && count(result.coins) && text(" coins; ") && count(result.time_survived) &&
            text(" time survived; ") && count(result.max_level) && text(" max level reached.") && at == line.size()) {
            return result;
        }
    }
    return std::nullopt;
}

Verifier::Verifier(std::string game, std::string work_folder, ReplayLimits limits)
    : m_game(std::move(game)), m_work_folder(std::move(work_folder)), m_limits(limits) {}

bool Verifier::canIsolateNetwork(std::string& why) {
    const pid_t child = fork();
    if (child == 0) _exit(leaveTheNetwork() ? 0 : 1);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "this system lets no process make a network namespace; replays keep the network";
        return false;
    }
    return true;
}

Verification Verifier::verify(const std::string& recording) const {
    Verification verdict;
    std::string folder_template = (fs::path(m_work_folder) / "delvix-replay-XXXXXX").string();
    if (mkdtemp(folder_template.data()) == nullptr) {
        verdict.reason = "the board cannot replay now (no folder for the replay)";
        return verdict;
    }
    const fs::path folder = folder_template;
    const fs::path run_folder = folder / "run";
    std::error_code ignored;
    fs::create_directory(run_folder, ignored);
    const fs::path output_path = folder / "output.txt";
    const fs::path errors_path = folder / "errors.txt";
    if (!writeFile(run_folder / "run.rec", recording) || !writeFile(run_folder / "df-config.txt", REPLAY_SETTINGS)) {
        fs::remove_all(folder, ignored);
        verdict.reason = "the board cannot replay now (its folder cannot be written)";
        return verdict;
    }

    // Everything the child needs is made before it starts: after fork only system calls.
    const std::string config_variable = "DRAGONFLY_CONFIG=" + (run_folder / "df-config.txt").string();
    const std::string home_variable = "HOME=" + folder.string();
    std::vector<std::string> environment_text = {config_variable, home_variable, "ALSOFT_DRIVERS=null",
                                                 "PATH=/usr/bin:/bin"};
    std::vector<char*> environment;
    for (std::string& variable : environment_text) environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::string game = m_game;
    const std::string run_folder_text = run_folder.string();
    const std::string output_text = output_path.string();
    const std::string errors_text = errors_path.string();
    const ReplayLimits limits = m_limits;

    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The game gets the signals as a game started by hand would: none blocked, none ignored.
        sigset_t no_signals;
        sigemptyset(&no_signals);
        sigprocmask(SIG_SETMASK, &no_signals, nullptr);
        signal(SIGPIPE, SIG_DFL);
        leaveTheNetwork();
        // SIGXCPU at the limit tells a long replay apart; a second more and the kernel kills it.
        setLimit(RLIMIT_CPU, static_cast<std::uint64_t>(limits.cpu_seconds),
                 static_cast<std::uint64_t>(limits.cpu_seconds) + 1);
        if (LIMIT_MEMORY) setLimit(RLIMIT_AS, limits.memory_bytes);
        setLimit(RLIMIT_NOFILE, limits.open_files);
        setLimit(RLIMIT_FSIZE, limits.file_bytes);
        setLimit(RLIMIT_CORE, 0);
        const int input = open("/dev/null", O_RDONLY);
        const int output = open(output_text.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errors = open(errors_text.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (input < 0 || output < 0 || errors < 0 || chdir(run_folder_text.c_str()) != 0) _exit(EXEC_FAILED);
        dup2(input, 0);
        dup2(output, 1);
        dup2(errors, 2);
        // Nothing of the server's (its sockets, its database) reaches the replay.
        syscall(SYS_close_range, 3u, ~0u, 0u);
        char* arguments[] = {game.data(), nullptr};
        execve(arguments[0], arguments, environment.data());
        _exit(EXEC_FAILED);
    }
    if (child < 0) {
        fs::remove_all(folder, ignored);
        verdict.reason = "the board cannot replay now (no process for the replay)";
        return verdict;
    }

    // Waits for the replay, killing it once its time on the clock is up.
    const auto deadline = std::chrono::steady_clock::now() + limits.wall_time;
    int status = 0;
    bool timed_out = false;
    while (true) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) break;
        if (ended < 0 && errno != EINTR) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::string output = readBounded(output_path, board_limits::REPLAY_OUTPUT_BYTES);
    const std::string errors = readBounded(errors_path, board_limits::REPLAY_OUTPUT_BYTES);
    fs::remove_all(folder, ignored);

    if (timed_out || (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU)) {
        verdict.reason = "the replay took longer than a run may";
    } else if (WIFSIGNALED(status)) {
        verdict.reason = "the replay ended by signal " + std::to_string(WTERMSIG(status));
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == EXEC_FAILED) {
        verdict.reason = "the board cannot replay now (the game did not start)";
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == df::GameManager::CUT_REPLAY_STATUS) {
        verdict.reason = "not a whole recording: it was cut short, and the replay ended at its cut";
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const std::string complaint = replayComplaint(errors);
        verdict.reason = "the recording does not replay" + (complaint.empty() ? "" : ": " + complaint);
    } else if (const std::optional<RunResult> result = firstRunResult(output)) {
        verdict.accepted = true;
        verdict.result = *result;
    } else {
        verdict.reason = "the recording holds no finished run (the game printed no end-of-run line)";
    }
    return verdict;
}
