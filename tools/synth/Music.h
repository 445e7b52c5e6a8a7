#pragma once

#include <vector>

namespace synth {

/// The two arrangements of the piece in Score.h. The game plays both at once and only swaps which
/// one is heard, so they share tempo, harmony, tune and exact length; each loops without a seam.

/// Rooms: a plucked lead over a harp arpeggio, a warm pad, a walking bass and a soft shaker.
std::vector<float> renderRoomMusic();

/// Tunnels: the tune an octave down on a hollow reed, a low drone, a slow pulse and water dripping
/// in the dark, all muffled and echoing.
std::vector<float> renderTunnelMusic();

}  // namespace synth
