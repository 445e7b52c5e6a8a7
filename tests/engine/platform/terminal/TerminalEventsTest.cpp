// What comes from the terminal between frames: a key typed reaches the next frame's events once,
// and a terminal whose far end has gone asks the game to end. The game draws on a pseudo-terminal
// in a child process, which types on the far end itself and then closes it.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "df/Config.h"
#include "platform/terminal/TerminalBackend.h"

namespace {

using Events = std::vector<df::WindowEvent>;

// Frames until `wanted` holds of a frame's events, 10 ms apart, for at most 5 s: the far end's
// bytes reach the terminal through the kernel's own work, not at once.
bool pollUntil(df::priv::TerminalBackend& backend, Events& events, const std::function<bool(const Events&)>& wanted) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int frame = 0; std::chrono::steady_clock::now() < give_up; ++frame) {
        events.clear();
        backend.pollEvents(frame, events);
        if (wanted(events)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

enum Failure { OPEN = 10, KEY_BEFORE_TYPED, KEY_NOT_SEEN, KEY_SEEN_TWICE, END_NOT_SEEN };

// The child's whole run; its exit status is 0 or the Failure.
int typeThenHangUp(int master, const std::string& device) {
    setenv("TERM", "xterm", 1);
    df::priv::TerminalBackend backend(device);
    if (backend.open(df::Config()) != 0) return OPEN;
    Events events;
    backend.pollEvents(0, events);
    if (!events.empty()) return KEY_BEFORE_TYPED;

    if (write(master, "p", 1) != 1) return KEY_NOT_SEEN;
    const bool typed = pollUntil(backend, events, [](const Events& got) { return !got.empty(); });
    if (!typed || events.size() != 2 || events[0].kind != df::WindowEvent::Kind::KeyPressed ||
        events[0].key != df::Keyboard::P || events[1].kind != df::WindowEvent::Kind::KeyReleased ||
        events[1].key != df::Keyboard::P)
        return KEY_NOT_SEEN;
    // Read once: the next frames hear nothing more of it.
    for (int frame = 0; frame < 3; ++frame) {
        events.clear();
        backend.pollEvents(frame, events);
        if (!events.empty()) return KEY_SEEN_TWICE;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    close(master);  // the last hold on the far end: the terminal hangs up
    const bool ended = pollUntil(backend, events, [](const Events& got) {
        return !got.empty() && got.back().kind == df::WindowEvent::Kind::Closed;
    });
    backend.close();
    return ended ? 0 : END_NOT_SEEN;
}

TEST(TerminalEvents, AKeyComesOnceAndATerminalHungUpAsksTheGameToEnd) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string device = ptsname(master);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(typeThenHangUp(master, device));
    close(master);  // the child's copy is the far end's last
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const char* const failures[] = {"the terminal backend did not open", "a key came before one was typed",
                                    "the key typed did not come as P pressed and released",
                                    "the key came a second time", "the hang-up never asked the game to end"};
    const int code = WEXITSTATUS(status);
    EXPECT_EQ(code, 0) << (code >= OPEN && code <= END_NOT_SEEN ? failures[code - OPEN] : "the child failed");
}

}  // namespace
