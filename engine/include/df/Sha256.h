#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace df {

/// The SHA-256 digest of a text (FIPS 180-4). Written here rather than taken from a crypto
/// library because the web build links none, and every front-end must compute the same digest.
std::array<std::uint8_t, 32> sha256(std::string_view bytes);

/// The same digest as 64 lowercase hex digits.
std::string sha256Hex(std::string_view bytes);

}  // namespace df
