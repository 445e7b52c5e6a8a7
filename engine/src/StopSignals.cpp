#include "df/StopSignals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace df {

namespace {

constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

// Written by the handler, which may run on any thread (the audio library has its own).
std::atomic<int> caught_signal{0};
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
    if (caught_signal.compare_exchange_strong(none, signal_number)) return;  // the first: noted
    // A second one: the player insists, so the process ends now, putting back what it can.
    for (auto& hook : restore_hooks) {
        const StopSignals::EmergencyRestore restore = hook.load();
        if (restore) restore();
    }
    setAction(signal_number, SIG_DFL);
    // Blocked while this handler runs, the signal ends the process as the handler returns.
    raise(signal_number);
}

}  // namespace

void StopSignals::install() {
    caught_signal = 0;
    for (const int signal_number : STOP_SIGNALS) setAction(signal_number, onStopSignal);
}

void StopSignals::uninstall() {
    for (const int signal_number : STOP_SIGNALS) setAction(signal_number, SIG_DFL);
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
