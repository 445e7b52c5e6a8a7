#include "df/StopSignals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace df {

namespace {

constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGQUIT, SIGHUP};

// Written by the handler, which may run on any thread (the audio library has its own).
std::atomic<int> caught_signal{0};
// The stops someone asked for (every stop signal but a hang-up) since install().
std::atomic<int> deliberate_stops{0};
// SIGHUP was ignored when the game started (nohup): it stays ignored.
bool hang_up_ignored = false;
// What a reader gone from standard output's pipe did to the process before install(), while
// `pipe_action_saved`.
struct sigaction pipe_action_found {};
bool pipe_action_saved = false;
std::atomic<StopSignals::EmergencyRestore> restore_hooks[StopSignals::MAX_RESTORE_HOOKS];

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler may only touch lock-free atomics");
static_assert(std::atomic<StopSignals::EmergencyRestore>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

void setAction(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Reads and sleeps that the signal interrupts go on; the loop notices the signal itself.
    action.sa_flags = SA_RESTART;
    sigaction(signal_number, &action, nullptr);
}

void onStopSignal(int signal_number) {
    int none = 0;
    caught_signal.compare_exchange_strong(none, signal_number);  // the first of any kind ends the run
    // A closed terminal or a dropped connection hangs up once through the shell and once through
    // the kernel: however many come, a hang-up is one event, and never a reason to hurry.
    if (signal_number == SIGHUP) return;
    if (deliberate_stops.fetch_add(1) == 0) return;
    // A second deliberate stop: the player insists, so the process ends now, putting back what it
    // can.
    StopSignals::runEmergencyRestores();
    setAction(signal_number, SIG_DFL);
    // Blocked while this handler runs, the signal ends the process as the handler returns.
    raise(signal_number);
}

}  // namespace

void StopSignals::install() {
    caught_signal = 0;
    deliberate_stops = 0;
    // A second install (a harness starting the engine again) finds its own handler, not nohup's.
    struct sigaction hang_up_found {};
    sigaction(SIGHUP, nullptr, &hang_up_found);
    if (hang_up_found.sa_handler != onStopSignal) hang_up_ignored = hang_up_found.sa_handler == SIG_IGN;
    for (const int signal_number : STOP_SIGNALS) {
        if (signal_number == SIGHUP && hang_up_ignored) continue;
        setAction(signal_number, onStopSignal);
    }
    // A reader that has gone from standard output's pipe (`delvix | head -1`) is no reason to end
    // the game: the write fails instead, and the game says so in its log.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction found {};
    if (sigaction(SIGPIPE, &ignore, &found) == 0 && !pipe_action_saved) {
        pipe_action_found = found;
        pipe_action_saved = true;
    }
}

void StopSignals::uninstall() {
    for (const int signal_number : STOP_SIGNALS) {
        setAction(signal_number, signal_number == SIGHUP && hang_up_ignored ? SIG_IGN : SIG_DFL);
    }
    if (pipe_action_saved) sigaction(SIGPIPE, &pipe_action_found, nullptr);
    pipe_action_saved = false;
}

int StopSignals::caught() { return caught_signal.load(); }

const char* StopSignals::name(int signal_number) {
    switch (signal_number) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        case SIGQUIT:
            return "SIGQUIT";
        default: {
            static char other[32];
            std::snprintf(other, sizeof other, "signal %d", signal_number);
            return other;
        }
    }
}

void StopSignals::endIfCaught() {
    const int signal_number = caught();
    if (signal_number == 0) return;
    // The default action ends the process without flushing: the end-of-run line must be out first.
    std::fflush(nullptr);
    setAction(signal_number, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal_number);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal_number);
    // Only a signal someone else blocks or ignores gets here; end as a shell reports that signal.
    _exit(128 + signal_number);
}

void StopSignals::runEmergencyRestores() {
    for (auto& hook : restore_hooks) {
        const EmergencyRestore restore = hook.load();
        if (restore) restore();
    }
}

bool StopSignals::addEmergencyRestore(EmergencyRestore restore) {
    for (auto& hook : restore_hooks) {
        EmergencyRestore empty = nullptr;
        if (hook.compare_exchange_strong(empty, restore)) return true;
    }
    return false;
}

void StopSignals::removeEmergencyRestore(EmergencyRestore restore) {
    for (auto& hook : restore_hooks) {
        EmergencyRestore registered = restore;
        if (hook.compare_exchange_strong(registered, nullptr)) return;
    }
}

}  // namespace df
