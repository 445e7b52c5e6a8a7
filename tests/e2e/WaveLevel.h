#pragma once

#include <string>

/// How loud a WAV file is, over all its channels.
struct WaveLevel {
    std::string error;  // empty when the file could be read
    double seconds = 0.0;
    double peak = 0.0;  // the largest sample's size; 1.0 is full scale
    double rms = 0.0;
};

/// Reads 16-bit integer or 32-bit float samples, plain or in the extensible format. A data chunk
/// whose size was never filled in (the writer was stopped) runs to the end of the file.
WaveLevel measureWave(const std::string& path);
