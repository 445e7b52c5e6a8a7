// The few C library calls whose browser versions would change the game: the random numbers the
// levels are built from, and the sleep between frames. These definitions take the place of the
// browser C library's own when the program is linked.
#include <emscripten.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "GlibcRandom.h"
#include "PageSleeps.h"

namespace {

df::priv::GlibcRandom& generator() {
    static df::priv::GlibcRandom random;
    return random;
}

int sleeps = 0;

}  // namespace

int df::priv::pageSleepsSoFar() { return sleeps; }

extern "C" {

// The same seed builds the same levels in the browser as on the desktop.
void srand(unsigned int seed) { generator().seed(seed); }
int rand(void) { return generator().next(); }

// A sleep hands the browser back its thread until the time is up (the page keeps drawing and
// hearing keys); the frame pacer's deadlines stay absolute, so a late wake-up is taken back in the
// next frame. Whole milliseconds, rounded up: waking early would start the frame early.
int nanosleep(const struct timespec* duration, struct timespec* remaining) {
    if (duration == nullptr || duration->tv_sec < 0 || duration->tv_nsec < 0 || duration->tv_nsec >= 1000000000L) {
        errno = EINVAL;
        return -1;
    }
    const long long nanoseconds = static_cast<long long>(duration->tv_sec) * 1000000000LL + duration->tv_nsec;
    emscripten_sleep(static_cast<unsigned int>((nanoseconds + 999999) / 1000000));
    ++sleeps;
    if (remaining != nullptr) *remaining = timespec{};
    return 0;
}
}
