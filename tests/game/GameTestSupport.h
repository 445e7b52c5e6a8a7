#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "df/Harness.h"
#include "df/Vector.h"

namespace df {
class Object;
}

/// A throw-away directory laid out like the game's run directory: the process works in <root>/run,
/// so "../assets/" is <root>/assets, filled with a small title sprite and short WAV files under
/// every name the game loads. Removing a file there makes that asset missing.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    void removeAsset(const std::string& file_name);
    std::string runDir() const { return m_root + "/run"; }
    /// The text of a file in the run directory ("" when it does not exist).
    std::string readRunFile(const std::string& file_name) const;

    /// The title sprite's picture: one row, drawn centred on the title screen's position.
    static constexpr const char* kTitleText = "DELVIX";

private:
    std::string m_root;
    std::string m_previous_dir;
};

/// A sandbox and a headless engine that is not started yet.
class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Sandbox sandbox;
    df::Harness harness;
};

/// The same with the engine started and the level manager fresh.
class GameTest : public SandboxTest {
protected:
    void SetUp() override;
};

/// The objects in the world whose type string is `type`.
int countOfType(const std::string& type);
/// Every object in the world, in world order.
std::vector<df::Object*> worldObjects();
/// Whether a view object with this label stands in the world, and its value.
bool findCounter(const std::string& label, int* value);
/// Whether the last frame's grid shows `text` somewhere on row `row`.
bool rowShows(const df::Harness& harness, int row, const std::string& text);
