/*
 * Loads an icon through checks that run from cheapest to dearest (file kind, byte size, read,
 * decode, side lengths); the first to fail sets why and ends the load.
 */
#include "platform/sfml/WindowIcon.h"

#include <filesystem>
#include <string>

#include "FileText.h"
#include "platform/sfml/SfmlErrorsMuted.h"

namespace df::priv {

bool loadWindowIcon(const std::string& file, sf::Image& icon, std::string& why) {
    if (!isRegularFile(file)) {
        why = "there is no such file";
        return false;
    }
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    // Asked before the read, so an oversized file is not pulled into memory; exactly 4194304 bytes
    // still passes. On error, bytes holds no real size, so the error's text is chosen first.
    if (error || bytes > MAX_WINDOW_ICON_BYTES) {
        why = error ? error.message()
                    : "it is " + std::to_string(bytes) + " bytes, more than the " +
                          std::to_string(MAX_WINDOW_ICON_BYTES) + " an icon may be";
        return false;
    }
    std::string data;
    if (!readRegularFile(file, data)) {
        why = "it cannot be read";
        return false;
    }
    // SFML's own complaint would be a second line for the same fault.
    const SfmlErrorsMuted muted;
    if (!icon.loadFromMemory(data.data(), data.size())) {
        why = "it is no picture";
        return false;
    }
    const sf::Vector2u size = icon.getSize();
    // The sides are known only after decoding, so icon already holds the picture when this refuses
    // it: 512 x 512 passes, 513 x 16 does not.
    if (size.x == 0 || size.y == 0 || size.x > MAX_WINDOW_ICON_SIDE || size.y > MAX_WINDOW_ICON_SIDE) {
        why = "it is " + std::to_string(size.x) + " x " + std::to_string(size.y) + " pixels, more than the " +
              std::to_string(MAX_WINDOW_ICON_SIDE) + " a side an icon may have";
        return false;
    }
    return true;
}

}  // namespace df::priv
