#pragma once

#include <vector>

namespace synth {

/// The game's five short sounds, each under a second and a half, each starting and ending in
/// silence.

/// A coin picked up: two bright bell notes, the second a fourth higher.
std::vector<float> renderCoinSound();

/// Food eaten: two crunchy bites.
std::vector<float> renderEatSound();

/// A life lost: a sharp cry that sags in pitch, with a growl of noise.
std::vector<float> renderPainSound();

/// The exit taken: footsteps going down a stair, each a step lower.
std::vector<float> renderStaircaseSound();

/// The last life lost: a slow falling minor line that fades into a low toll.
std::vector<float> renderDeathSound();

}  // namespace synth
