/*
 * Keeps SfmlWindowBackend out of callers' sight: it is made as a plain Backend, and the two
 * helpers find it again by dynamic_cast, which gives null for another kind.
 */
#include "platform/sfml/WindowBackend.h"

#include "platform/sfml/SfmlWindowBackend.h"

namespace df::priv {

std::unique_ptr<Backend> makeWindowBackend() { return std::make_unique<SfmlWindowBackend>(); }

WindowFrameStats getWindowFrameStats(const Backend& backend) {
    const auto* window = dynamic_cast<const SfmlWindowBackend*>(&backend);
    return window ? window->getStats() : WindowFrameStats{};
}

void drawWindowWithGlOnly(Backend& backend, bool gl_only) {
    if (auto* window = dynamic_cast<SfmlWindowBackend*>(&backend)) window->drawWithGlOnly(gl_only);
}

}  // namespace df::priv
