#include "platform/sfml/GlDriverPinned.h"

#if defined(__SANITIZE_ADDRESS__)
#define DF_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DF_LEAK_CHECKED 1
#endif
#endif

#ifdef DF_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace df::priv {

namespace {

bool isGlDriver(const char* path) {
    return std::strstr(path, "_dri.so") != nullptr || std::strstr(path, "libgallium") != nullptr;
}

int pinIfDriver(dl_phdr_info* info, size_t, void*) {
    if (info->dlpi_name != nullptr && isGlDriver(info->dlpi_name)) {
        // RTLD_NOLOAD takes one more reference to the loaded copy; RTLD_NODELETE keeps it mapped.
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

}  // namespace

void pinGlDrivers() { dl_iterate_phdr(pinIfDriver, nullptr); }

}  // namespace df::priv

// The driver compiles its shaders with LLVM on the drawing thread, and the C library gives that
// thread a small heap block for LLVM's thread-local variables. When such a block begins 16 bytes
// into a page, the leak checker takes the 16 bytes in front of it for the block's extent, a layout
// of C libraries older than ours; here they are the allocator's own header, and the leak check at
// exit crashes on the nonsense extent it reads. Whether the block lands there depends on every
// allocation before the first shader, so any change to the program can move it onto that spot.
// Watching these blocks gains the check nothing on our C library: it finds no extent for any other
// block, and the blocks are heap memory that it scans like the rest. A run can still ask for it.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

#else

namespace df::priv {

void pinGlDrivers() {}

}  // namespace df::priv

#endif
