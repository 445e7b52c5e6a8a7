#include "platform/sfml/WindowBackend.h"

#include "platform/sfml/SfmlWindowBackend.h"

namespace df::priv {

std::unique_ptr<Backend> makeWindowBackend() { return std::make_unique<SfmlWindowBackend>(); }

WindowFrameStats getWindowFrameStats(const Backend& backend) {
    const auto* window = dynamic_cast<const SfmlWindowBackend*>(&backend);
    return window ? window->getStats() : WindowFrameStats{};
}

}  // namespace df::priv
