// Making and tearing down GL contexts, the driver leaves a few bytes in a module it has unloaded
// by the time the leak check runs: not the game's, and nothing to find there. Held while a test
// makes its contexts, it keeps those bytes out of the sanitizer's leak count.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
using DriverMemoryNotCounted = __lsan::ScopedDisabler;
#else
struct DriverMemoryNotCounted {
    DriverMemoryNotCounted() {}
};
#endif
