#pragma once

#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/WaveFile.h"

// Files the engine tests write for themselves: each test process gets its own folder, because
// ctest runs several test processes at once in one working directory.
class TestFiles {
public:
    TestFiles() : m_dir(std::filesystem::temp_directory_path() / ("df-engine-test-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_dir);
    }
    ~TestFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    TestFiles(const TestFiles&) = delete;
    TestFiles& operator=(const TestFiles&) = delete;

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }

    // A mono 16-bit PCM WAV of a quiet square wave.
    std::string writeWav(const std::string& name, int samples = 4410, int sample_rate = 44100) const {
        std::string error;
        writeWaveFile(path(name), squareWave(static_cast<std::size_t>(samples), 50, 0.06f), sample_rate, error);
        return path(name);
    }

private:
    std::filesystem::path m_dir;
};
