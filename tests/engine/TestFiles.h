#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
        std::string data;
        auto put16 = [&data](uint16_t v) {
            data += static_cast<char>(v & 0xff);
            data += static_cast<char>(v >> 8);
        };
        auto put32 = [&data](uint32_t v) {
            for (int i = 0; i < 4; ++i) data += static_cast<char>((v >> (8 * i)) & 0xff);
        };
        const uint32_t bytes = static_cast<uint32_t>(samples) * 2;
        data += "RIFF";
        put32(36 + bytes);
        data += "WAVEfmt ";
        put32(16);
        put16(1);  // PCM
        put16(1);  // mono
        put32(static_cast<uint32_t>(sample_rate));
        put32(static_cast<uint32_t>(sample_rate) * 2);
        put16(2);
        put16(16);
        data += "data";
        put32(bytes);
        for (int i = 0; i < samples; ++i) put16(static_cast<uint16_t>((i / 50) % 2 ? 2000 : -2000));
        return write(name, data);
    }

private:
    std::filesystem::path m_dir;
};
