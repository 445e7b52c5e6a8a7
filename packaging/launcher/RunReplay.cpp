/*
 * Replays a recording by running the game itself as a child process and reads the results from
 * what it prints. replayForSummary writes a throwaway configuration into a scratch folder, starts
 * the game with a filtered environment, collects its standard output until it ends, and picks out
 * the end-of-run lines. How the recording ended is judged from the file's own last line first, and
 * from the exit status after that.
 */
#include "RunReplay.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* END_LINE_START = "You died \xE2\x80\x94 ";

// The environment of the replay: the player's, less every variable of the game's, and the sound
// on OpenAL's silent device.
std::vector<std::string> replayEnvironment(const fs::path& scratch) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // Variables meant for the player's own game, such as DRAGONFLY_SEED, must not reach the
        // replay. The filter comes before the additions below, so each name we set appears once.
        if (variable.rfind("DRAGONFLY_", 0) == 0 || variable.rfind("ALSOFT_DRIVERS=", 0) == 0) continue;
        variables.push_back(variable);
    }
    variables.push_back("DRAGONFLY_CONFIG=" + (scratch / "df-config.txt").string());
    variables.push_back("DRAGONFLY_LOG=" + (scratch / "replay.log").string());
    variables.push_back("ALSOFT_DRIVERS=null");
    return variables;
}

// Runs the game with `variables`, in `folder`, and returns what it printed and its exit status.
bool runGame(const LaunchPlan& plan, const std::vector<std::string>& variables, std::string& output, int& status) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out these actions in the order they are added: the pipe must become
    // standard output before its original ends are closed.
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Changes the folder in the child only; the launcher stays where it is.
    posix_spawn_file_actions_addchdir_np(&actions, plan.run_folder.c_str());
    std::vector<char*> envp;
    // These pointers lead into `variables`, which must stay unchanged until posix_spawn returns.
    for (const std::string& variable : variables) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(plan.game.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, plan.game.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the launcher holds a write end open, the read loop below never sees the end of the
    // output.
    close(pipe_ends[1]);
    if (spawned != 0) {
        close(pipe_ends[0]);
        return false;
    }
    char buffer[4096];
    ssize_t got = 0;
    // The output is drained before waitpid: a child that filled the pipe would block on writing
    // while we waited for it to exit. On a read error other than EINTR the loop stops, but the
    // child is still waited for.
    while ((got = read(pipe_ends[0], buffer, sizeof buffer)) != 0) {
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        output.append(buffer, static_cast<size_t>(got));
    }
    close(pipe_ends[0]);
    int wait_status = 0;
    while (waitpid(child, &wait_status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    // Death by a signal gives 128 plus its number, as shells report it: signal 9 becomes 137,
    // which cannot be taken for success.
    status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
    return true;
}

}  // namespace

std::vector<RunResult> endOfRunResults(const std::string& output) {
    std::vector<RunResult> results;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(END_LINE_START, 0) != 0) continue;
        RunResult run;
        char tail[2] = "";
        // The fourth conversion takes the closing full stop, so a line broken off before it yields
        // 3 and is dropped. "12 coins; 340 time survived; 3 max level reached." after the prefix
        // gives 12, 340 and 3.
        if (std::sscanf(line.c_str() + std::strlen(END_LINE_START),
                        "%d coins; %d time survived; %d max level reached%1[.]", &run.coins, &run.time_survived,
                        &run.max_level, tail) == 4) {
            results.push_back(run);
        }
    }
    return results;
}

// Looks for a last line of "end ", then digits, then a newline. "end 1200" with its newline is
// whole; the same without it is cut. An empty file or one that cannot be opened counts as cut.
bool recordingIsCut(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return true;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    // Only the last 64 bytes are read, or the whole file when it is shorter, so the cost does not
    // grow with the recording.
    const std::streamoff tail_size = std::min<std::streamoff>(size, 64);
    file.seekg(size - tail_size);
    std::string tail(static_cast<size_t>(tail_size), '\0');
    file.read(tail.data(), tail_size);
    if (tail.empty() || tail.back() != '\n') return true;
    tail.pop_back();
    const std::string last_line = tail.substr(tail.rfind('\n') == std::string::npos ? 0 : tail.rfind('\n') + 1);
    // A size of 4 means "end " with no number after it.
    if (last_line.rfind("end ", 0) != 0 || last_line.size() == 4) return true;
    return last_line.find_first_not_of("0123456789", 4) != std::string::npos;
}

RunSummary replayForSummary(const LaunchPlan& plan, const std::string& recording) {
    RunSummary summary;
    // Every early return below gives this ending with no runs.
    summary.ending = RunSummary::Ending::Unplayable;
    std::error_code error;
    std::string scratch_name = (fs::temp_directory_path(error) / "delvix-replay-XXXXXX").string();
    // mkdtemp replaces the X's in place, so scratch_name holds the real folder name afterwards.
    if (error || mkdtemp(scratch_name.data()) == nullptr) return summary;
    const fs::path scratch = scratch_name;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts. The recording's path is made absolute because the game runs in another folder.
    std::ofstream(scratch / "df-config.txt")
        << "display = headless\nframe_time = 0\nreplay_file = " << fs::absolute(recording).string() << "\n";
    std::string output;
    int status = 1;
    const bool ran = runGame(plan, replayEnvironment(scratch), output, status);
    std::error_code ignored;
    // The output is already in memory, so the scratch folder can go whether or not the game ran.
    fs::remove_all(scratch, ignored);
    if (!ran) return summary;
    summary.runs = endOfRunResults(output);
    // A cut file is reported as Cut whatever the exit status. A whole one with a nonzero status
    // stays Unplayable, though runs it printed are kept.
    if (recordingIsCut(recording)) {
        summary.ending = RunSummary::Ending::Cut;
    } else if (status == 0) {
        summary.ending = RunSummary::Ending::Whole;
    }
    return summary;
}
