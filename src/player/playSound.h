#pragma once

#include <string>

/// Plays the sound loaded under `label` once. When no sound has that label nothing is played; the
/// resource manager logs its warning.
void playSound(const std::string& label);
