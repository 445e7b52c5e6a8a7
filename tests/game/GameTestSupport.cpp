#include "GameTestSupport.h"
#include "FileText.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/LevelManager.h"
#include "core/Rules.h"
#include "df/ObjectList.h"
#include "df/ViewObject.h"
#include "df/WorldManager.h"

namespace {

// Low byte first, as WAV wants it, whatever the machine's own byte order: 8000 (0x1f40) is written
// as 40 1f.
void put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
}
void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

/// A quarter second of a square wave, 16-bit mono PCM at 8 kHz.
void writeWav(const std::string& path) {
    const std::uint32_t rate = 8000;
    const std::uint32_t samples = rate / 4;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out the 8 bytes up to its own end: 36 more header bytes and 2 per
    // sample, so 36 + 4000 = 4036 for the 2000 samples.
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    // Bytes per second, then bytes per sample frame and bits per sample; the three must agree:
    // 8000 * 2 = 16000.
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // Twenty samples up and twenty down make a period of 40, or 200 Hz. The cast wraps -8000
        // to 57536, its 16-bit two's complement form.
        put16(out, static_cast<std::uint16_t>((i / 20) % 2 == 0 ? 8000 : -8000));
    }
}

}  // namespace

Sandbox::Sandbox() {
    m_previous_dir = std::filesystem::current_path().string();
    // A writable array, because mkdtemp puts the directory's real name in place of the X's.
    char pattern[] = "/tmp/delvix-test-XXXXXX";
    m_root = mkdtemp(pattern);
    std::filesystem::create_directories(m_root + "/assets");
    std::filesystem::create_directories(m_root + "/run");
    for (const AudioAsset& asset : AUDIO_ASSETS) {
        writeWav(m_root + "/assets/" + asset.file);
    }
    std::ofstream sprite(m_root + "/assets/" + TITLE_SPRITE_FILE);
    sprite << "width = 6\nheight = 1\nframes = 1\ncolor = yellow\nslowdown = 0\n---\n" << kTitleText << "\n";
    sprite.close();
    std::filesystem::current_path(runDir());
}

Sandbox::~Sandbox() {
    // Leaves the directory before removing it. The error_code overload keeps a failed removal from
    // throwing out of the destructor.
    std::filesystem::current_path(m_previous_dir);
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

void Sandbox::removeAsset(const std::string& file_name) { std::filesystem::remove(m_root + "/assets/" + file_name); }

std::string Sandbox::readRunFile(const std::string& file_name) const {
    return readFileText(runDir() + "/" + file_name);
}

void SandboxTest::SetUp() {
    // Death tests fork, so the dying child writes its log into this test's own sandbox.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The level manager is a singleton that outlives each test, so it may still hold the state of
    // the one before.
    LevelManager::getInstance().reset();
}

void SandboxTest::TearDown() {
    // The world's objects die with the engine; forget the pointers to them.
    LevelManager::getInstance().reset();
}

void GameTest::SetUp() {
    SandboxTest::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test runs on an engine
    // that failed to start.
    ASSERT_EQ(harness.start(), 0);
}

int countOfType(const std::string& type) { return df::WorldManager::getInstance().objectsOfType(type).getCount(); }

std::vector<df::Object*> worldObjects() {
    const df::ObjectList all = df::WorldManager::getInstance().getAllObjects();
    return std::vector<df::Object*>(all.begin(), all.end());
}

// Takes the first match in world order. Without a match `value` is left as it was, so callers must
// look at the result first.
bool findCounter(const std::string& label, int* value) {
    for (df::Object* object : worldObjects()) {
        auto* view = dynamic_cast<df::ViewObject*>(object);
        if (view != nullptr && view->getViewString() == label) {
            *value = view->getValue();
            return true;
        }
    }
    return false;
}

// A row outside the grid counts as not showing the text, so an empty frame gives false and no bad
// index.
bool rowShows(const df::Harness& harness, int row, const std::string& text) {
    const std::vector<std::string> grid = harness.grid();
    return row >= 0 && row < static_cast<int>(grid.size()) &&
           grid[static_cast<size_t>(row)].find(text) != std::string::npos;
}
