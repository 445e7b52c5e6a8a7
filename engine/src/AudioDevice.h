#pragma once

namespace df {

/// Opens the audio device once for the rest of the program, before the first sound or music is
/// made. SFML otherwise closes the device whenever no sound exists and, with no device present,
/// would try (and complain) again for every new sound.
void holdAudioDevice();

} // namespace df
