#pragma once

#include <memory>

#include "df/Backend.h"

namespace df {

/// The real window (SFML): draws the frame's cells in one batch over the font's glyphs and reads
/// the keyboard.
std::unique_ptr<Backend> makeWindowBackend();

} // namespace df
