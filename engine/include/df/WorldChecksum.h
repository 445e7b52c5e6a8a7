#pragma once

#include <cstdint>
#include <string>

#include "df/ObjectList.h"

namespace df {

/// A fingerprint of the world at the end of a frame, for recordings: two runs fed the same input
/// from the same seed give the same checksum in every frame, and a different type, position or
/// counter shows up at once.
class WorldChecksum {
public:
    /// The world as canonical text: one line per object, in world order, "type x y" with the
    /// position to three decimals; a view object adds its label and value (the run's counters).
    static std::string render(const ObjectList& objects);

    /// The 64-bit FNV-1a hash of `text`.
    static std::uint64_t fnv1a(const std::string& text);

    /// The checksum of every object in the world now.
    static std::uint64_t ofWorld();
};

}  // namespace df
