#pragma once

namespace df::priv {

/// Opens the audio device once for the rest of the program, before the first sound or music is
/// made. SFML otherwise closes the device whenever no sound exists and, with no device present,
/// would try (and complain) again for every new sound.
void holdAudioDevice();

/// Whether the device could not be opened. Nothing is played then: a music would stream from a
/// thread of its own that fails, and says so, every few milliseconds for the rest of the game.
bool isAudioDeviceMissing();

}  // namespace df::priv
