/*
 * Runs a program as a child process and keeps track of how it ends. start stops any earlier child,
 * forks, sets up the new one's folder, output and environment, and learns through a pipe whether
 * exec worked. After that running is the one place that asks the system about the child and stores
 * its wait status; waitForExit, stop and sendSignal build on it. endSignal, exitStatus and
 * describeEnd only read what was stored, so they know of an end only after one of the others has
 * noticed it.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

// The environment the program gets: the test's own with the launch's changes.
std::vector<std::string> environmentFor(const ChildLaunch& launch) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        // A name among the launch's changes drops the inherited entry whether or not it has a
        // value; the loop below adds only those that have one, so a name without a value is unset.
        if (launch.environment.count(name) == 0) entries.push_back(text);
    }
    for (const auto& [name, value] : launch.environment)
        if (value) entries.push_back(name + "=" + *value);
    return entries;
}

// The pointers reach into texts, which must stay alive and unchanged while they are used; the null
// marks the end of the list for exec.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

void redirect(const std::string& file, int target) {
    if (file.empty()) return;
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) _exit(126);
    dup2(fd, target);
    close(fd);
}

}  // namespace

bool ChildProcess::start(const ChildLaunch& launch, std::string& why) {
    stop();
    // Everything the child needs is made before the fork: after it, only plain system calls.
    std::vector<std::string> arguments = launch.arguments;
    std::vector<std::string> environment = environmentFor(launch);
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(environment);
    int report[2];  // carries errno of a failed exec, and closes unread when exec succeeds
    if (arguments.empty() || pipe2(report, O_CLOEXEC) != 0) {
        why = "nothing to run";
        return false;
    }

    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, launch.parent_death_signal);
        // If the parent died before prctl took effect, no death signal would come any more, so a
        // changed parent ends the child here.
        if (getppid() != parent) _exit(127);
        close(report[0]);
        if (!launch.directory.empty() && chdir(launch.directory.c_str()) != 0) {
            const int error = errno;
            (void)!write(report[1], &error, sizeof error);
            _exit(127);
        }
        if (launch.output_fd >= 0) {
            dup2(launch.output_fd, STDOUT_FILENO);
        } else {
            redirect(launch.output_file, STDOUT_FILENO);
        }
        redirect(launch.error_file, STDERR_FILENO);
        // Returns only on failure. A bare name such as runuser is looked up on PATH.
        execvpe(argv[0], argv.data(), envp.data());
        const int error = errno;
        (void)!write(report[1], &error, sizeof error);
        _exit(127);
    }
    // The parent's copy of the write end has to go, or the read below would never see the pipe
    // close when exec succeeds.
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        why = "fork failed";
        return false;
    }
    m_pid = child;
    m_ended = false;
    int error = 0;
    const bool failed = read(report[0], &error, sizeof error) == sizeof error;
    close(report[0]);
    if (failed) {
        why = "cannot run " + arguments[0] + ": " + std::strerror(error);
        // Collects the child that has just exited with 127, so it does not stay behind as a
        // zombie.
        waitForExit(std::chrono::seconds(5));
        return false;
    }
    return true;
}

bool ChildProcess::running() {
    // A collected child is not asked for again: its process number may by then belong to another
    // program, which sendSignal and stop must not hit.
    if (m_pid <= 0 || m_ended) return false;
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) != m_pid) return true;
    m_wait_status = status;
    m_ended = true;
    return false;
}

bool ChildProcess::waitForExit(std::chrono::milliseconds limit) {
    const auto give_up = std::chrono::steady_clock::now() + limit;
    while (running()) {
        if (std::chrono::steady_clock::now() >= give_up) return false;
        // Asked often, so the benchmarks can time a program's way out to the millisecond.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return m_pid > 0;
}

void ChildProcess::stop() {
    if (!running()) return;
    kill(m_pid, SIGTERM);
    if (waitForExit(std::chrono::seconds(5))) return;
    kill(m_pid, SIGKILL);
    waitForExit(std::chrono::seconds(5));
}

bool ChildProcess::sendSignal(int signal_number) { return running() && kill(m_pid, signal_number) == 0; }

int ChildProcess::endSignal() const {
    if (!m_ended || !WIFSIGNALED(m_wait_status)) return 0;
    return WTERMSIG(m_wait_status);
}

int ChildProcess::exitStatus() const {
    // An end by a signal gives -1, which no real exit status can be, so a comparison with 0 fails
    // for it too.
    if (!m_ended || !WIFEXITED(m_wait_status)) return -1;
    return WEXITSTATUS(m_wait_status);
}

std::string ChildProcess::describeEnd() const {
    if (!m_ended) return "still running";
    if (WIFEXITED(m_wait_status)) return "exit status " + std::to_string(WEXITSTATUS(m_wait_status));
    if (WIFSIGNALED(m_wait_status)) return "killed by signal " + std::to_string(WTERMSIG(m_wait_status));
    return "ended oddly";
}
