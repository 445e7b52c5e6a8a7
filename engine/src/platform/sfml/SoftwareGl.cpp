/*
 * Matches the renderer name of the current GL context against Mesa's software rasterisers; when GL
 * gives no name, the answer is false.
 */
#include "platform/sfml/SoftwareGl.h"

#include <cstring>
#include <initializer_list>

#include <SFML/OpenGL.hpp>

namespace df::priv {

bool currentGlIsSoftware() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer == nullptr) return false;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (std::strstr(renderer, software) != nullptr) return true;
    return false;
}

}  // namespace df::priv
