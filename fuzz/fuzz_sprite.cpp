// Any bytes given to the sprite parser either fail with a reason or give a sprite whose frames
// all have the promised size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "df/Sprite.h"

namespace {

bool framesMatchTheHeader(const df::Sprite& sprite) {
    if (sprite.width < 1 || sprite.height < 1 || sprite.frames.empty()) return false;
    for (const df::Frame& frame : sprite.frames) {
        if (frame.width != sprite.width || frame.height != sprite.height) return false;
        if (static_cast<int>(frame.rows.size()) != sprite.height) return false;
        for (const std::string& row : frame.rows) {
            if (static_cast<int>(row.size()) != sprite.width) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    df::Sprite sprite;
    const df::Result parsed = df::parseSprite(text, sprite);
    if (parsed && !framesMatchTheHeader(sprite)) std::abort();
    if (!parsed && parsed.reason().empty()) std::abort();
    return 0;
}
