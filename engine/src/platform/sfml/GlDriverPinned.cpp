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

#else

namespace df::priv {

void pinGlDrivers() {}

}  // namespace df::priv

#endif
