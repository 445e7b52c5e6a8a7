#include "platform/terminal/ResizeSignal.h"

#include <cerrno>
#include <csignal>

namespace df::priv {
namespace {

volatile std::sig_atomic_t resized = 0;
bool listening = false;
struct sigaction found_action {};

void onResize(int signal_number, siginfo_t* info, void* context) {
    const int saved_errno = errno;
    resized = 1;
    // ncurses's own handler makes the KEY_RESIZE key the display reads.
    if ((found_action.sa_flags & SA_SIGINFO) != 0) {
        found_action.sa_sigaction(signal_number, info, context);
    } else {
        found_action.sa_handler(signal_number);
    }
    errno = saved_errno;
}

}  // namespace

bool listenForResize() {
    if (listening) return true;
    struct sigaction found {};
    if (sigaction(SIGWINCH, nullptr, &found) != 0) return false;
    const bool has_handler =
        (found.sa_flags & SA_SIGINFO) != 0 || (found.sa_handler != SIG_DFL && found.sa_handler != SIG_IGN);
    if (!has_handler) return false;
    found_action = found;
    struct sigaction listen {};
    listen.sa_sigaction = onResize;
    // The same mask and restart rule as the handler it follows.
    listen.sa_mask = found.sa_mask;
    listen.sa_flags = (found.sa_flags & SA_RESTART) | SA_SIGINFO;
    resized = 1;  // whatever came before is asked of ncurses once
    if (sigaction(SIGWINCH, &listen, nullptr) != 0) return false;
    listening = true;
    return true;
}

void stopListeningForResize() {
    if (!listening) return;
    sigaction(SIGWINCH, &found_action, nullptr);
    listening = false;
}

bool takeResize() {
    if (resized == 0) return false;
    resized = 0;
    return true;
}

}  // namespace df::priv
