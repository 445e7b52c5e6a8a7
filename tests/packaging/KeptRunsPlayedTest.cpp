// The runs a player keeps, on the installed game: played in a window from a folder of its own with
// a home of the test's, listed by `delvix runs`, and watched back with `delvix watch`.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "df/KeptRunName.h"
#include "support/ChildProcess.h"
#include "support/Desktop.h"
#include "support/TextFile.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

bool waitFor(const std::function<bool()>& condition, seconds limit) {
    const auto give_up = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() >= give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> linesOf(const std::string& text, const std::string& start) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
        if (line.rfind(start, 0) == 0) lines.push_back(line);
    }
    return lines;
}

class KeptRunsPlayed : public ::testing::Test {
protected:
    void SetUp() override {
        const char* named = std::getenv("DELVIX_INSTALLED_PREFIX");
        ASSERT_TRUE(named && *named) << "DELVIX_INSTALLED_PREFIX names no installed tree";
        prefix = named;
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        scratch = fs::temp_directory_path() / ("delvix-kept-runs-" + std::to_string(getpid()) + "-" + test);
        fs::remove_all(scratch);
        fs::create_directories(home());
        fs::create_directories(elsewhere());
    }

    void TearDown() override {
        game.stop();
        if (HasFailure()) {
            std::cout << "The test's files are kept in " << scratch << "\n";
            return;
        }
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }

    fs::path home() const { return scratch / "home"; }
    fs::path elsewhere() const { return scratch / "elsewhere"; }
    fs::path stateFolder() const { return home() / ".local/state/delvix"; }
    fs::path runsFolder() const { return stateFolder() / "runs"; }
    fs::path settingsFile() const { return home() / ".config/delvix/df-config.txt"; }
    std::string logText() const { return readFileText((stateFolder() / "dragonfly.log").string()); }
    std::string outputText() const { return readFileText((scratch / "stdout.txt").string()); }
    std::string errorText() const { return readFileText((scratch / "stderr.txt").string()); }

    /// Runs the installed command with `arguments` from `elsewhere`, with the test's home and
    /// audio on OpenAL's null device.
    void start(const std::vector<std::string>& arguments) {
        ChildLaunch launch;
        launch.arguments = {(prefix / "games/delvix").string()};
        launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
        launch.directory = elsewhere().string();
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        launch.environment = {{"HOME", home().string()},
                              {"XDG_STATE_HOME", std::nullopt},
                              {"XDG_CONFIG_HOME", std::nullopt},
                              {"DRAGONFLY_LOG", std::nullopt},
                              {"DRAGONFLY_CONFIG", std::nullopt},
                              {"ALSOFT_DRIVERS", "null"},
                              // The GL driver's own allocations, freed by nobody, would fill standard error.
                              {"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0"}};
        launch.output_file = (scratch / "stdout.txt").string();
        launch.error_file = (scratch / "stderr.txt").string();
        std::string why;
        ASSERT_TRUE(game.start(launch, why)) << why;
    }

    /// Runs the installed command to its end and returns what it printed.
    std::string run(const std::vector<std::string>& arguments) {
        start(arguments);
        EXPECT_TRUE(game.waitForExit(std::chrono::seconds(300)));
        EXPECT_EQ(game.exitStatus(), 0) << errorText();
        return outputText();
    }

    std::vector<fs::path> keptRecordings() const {
        std::vector<fs::path> kept;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(runsFolder(), error)) {
            if (entry.path().extension() == ".rec") kept.push_back(entry.path());
        }
        std::sort(kept.begin(), kept.end());
        return kept;
    }

    fs::path prefix;
    fs::path scratch;
    ChildProcess game;
};

class KeptRunsOnTheDesktop : public KeptRunsPlayed {
protected:
    void SetUp() override {
        KeptRunsPlayed::SetUp();
        if (HasFatalFailure()) return;
        std::string why;
        desktop = Desktop::shared(why);
        ASSERT_NE(desktop, nullptr) << why;
    }

    /// Waits for the game's window and gives it the keyboard.
    void waitForTheWindow() {
        const std::string window =
            desktop->waitForWindow("Delvix", seconds(60));  // the installed game titles its window
        ASSERT_FALSE(window.empty()) << "no window; " << game.describeEnd() << "\n" << logText() << errorText();
        ASSERT_TRUE(waitFor([&] { return logText().find("First frame shown") != std::string::npos; }, seconds(60)))
            << logText();
        ASSERT_TRUE(desktop->activate(window));
    }

    /// The frame numbers the log's lines starting with `start` end with, in order.
    std::vector<int> framesOfLines(const std::string& start) const {
        std::vector<int> frames;
        for (const std::string& line : linesOf(logText(), start)) {
            frames.push_back(std::atoi(line.c_str() + line.rfind(' ') + 1));
        }
        return frames;
    }

    /// Presses `keys` and waits for one more log line starting with `start`; returns the frame it
    /// ends with (-1 when none came).
    int pressAndReadFrame(const std::string& keys, const std::string& start) {
        const size_t before = framesOfLines(start).size();
        EXPECT_TRUE(desktop->pressKeys(keys));
        if (!waitFor([&] { return framesOfLines(start).size() > before || !game.running(); }, seconds(30)) ||
            framesOfLines(start).size() == before) {
            ADD_FAILURE() << keys << " gave no line " << start << "\n" << logText();
            return -1;
        }
        return framesOfLines(start).back();
    }

    /// The pixels of the whole screen as the X server holds them (xwd's dump, kept as
    /// screen-<number>.xwd, less its header and colour table, whose padding differs from dump
    /// to dump).
    std::string screenPixels(int number) const {
        const fs::path dump = scratch / ("screen-" + std::to_string(number) + ".xwd");
        const std::string command = "xwd -root -silent > " + dump.string();
        EXPECT_EQ(std::system(command.c_str()), 0);
        const std::string bytes = readFileText(dump.string());
        // The header's fields are 32-bit big-endian: its size first, the colour count 20th.
        const auto field = [&bytes](size_t index) {
            std::uint32_t value = 0;
            for (size_t i = 0; i < 4 && index * 4 + i < bytes.size(); ++i)
                value = (value << 8) | static_cast<unsigned char>(bytes[index * 4 + i]);
            return value;
        };
        const size_t pixels_start = field(0) + static_cast<size_t>(field(19)) * 12;
        EXPECT_LT(pixels_start, bytes.size()) << dump;
        return pixels_start < bytes.size() ? bytes.substr(pixels_start) : "";
    }

    Desktop* desktop = nullptr;
};

// Three starts in a window (two deaths, one Q at the title) leave three recordings; the table
// gives them best first with the end lines the game printed, and the best is watched to its end,
// paused and made faster.
TEST_F(KeptRunsOnTheDesktop, ThreeStartsAreKeptListedBestFirstAndTheBestIsWatchedToItsEnd) {
    writeFile(settingsFile(), "frame_time = 5\n");
    std::vector<std::string> printed;
    for (int start_number = 0; start_number < 3; ++start_number) {
        SCOPED_TRACE(start_number);
        start({});
        waitForTheWindow();
        if (start_number < 2) {
            ASSERT_TRUE(desktop->pressKeys("p"));
            ASSERT_TRUE(waitFor([&] { return outputText().find("You died") != std::string::npos || !game.running(); },
                                seconds(120)))
                << logText();
        }
        ASSERT_TRUE(desktop->pressKeys("q"));
        ASSERT_TRUE(game.waitForExit(std::chrono::seconds(60))) << "Q did not end the game";
        EXPECT_EQ(game.exitStatus(), 0) << errorText();
        for (const std::string& line : linesOf(outputText(), "You died")) printed.push_back(line);
        // The next start names its recording by another second.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    }
    ASSERT_EQ(printed.size(), 2u);
    const std::vector<fs::path> kept = keptRecordings();
    ASSERT_EQ(kept.size(), 3u);
    for (const fs::path& recording : kept) {
        const std::string text = readFileText(recording.string());
        EXPECT_NE(text.find("\nend "), std::string::npos) << recording << " is not whole";
        std::time_t started = 0;
        unsigned int seed = 0;
        ASSERT_TRUE(df::KeptRunName::parse(recording.filename().string(), started, seed)) << recording;
        EXPECT_EQ(text.rfind("df-recording version 1 seed " + std::to_string(seed) + "\n", 0), 0u) << recording;
    }

    const nlohmann::json listed = nlohmann::json::parse(run({"runs", "--json"}));
    ASSERT_EQ(listed["runs"].size(), 3u) << listed.dump(2);
    std::vector<std::string> listed_lines;
    int last_coins = 1 << 30;
    for (size_t i = 0; i < 3; ++i) {
        const nlohmann::json& entry = listed["runs"][i];
        EXPECT_EQ(entry["number"], static_cast<int>(i) + 1);
        EXPECT_EQ(entry["ending"], "whole");
        const int coins = entry["runs"].empty() ? -1 : entry["runs"][0]["coins"].get<int>();
        EXPECT_LE(coins, last_coins) << "not best first";
        last_coins = coins;
        for (const nlohmann::json& result : entry["runs"]) {
            listed_lines.push_back("You died \xE2\x80\x94 " + std::to_string(result["coins"].get<int>()) + " coins; " +
                                   std::to_string(result["time_survived"].get<int>()) + " time survived; " +
                                   std::to_string(result["max_level"].get<int>()) + " max level reached.");
        }
    }
    EXPECT_TRUE(listed["runs"][2]["runs"].empty()) << "the start ended with Q at the title ended no run";
    std::sort(printed.begin(), printed.end());
    std::sort(listed_lines.begin(), listed_lines.end());
    EXPECT_EQ(listed_lines, printed);

    const std::string table = run({"runs"});
    EXPECT_EQ(table.rfind("  #  started", 0), 0u) << table;
    EXPECT_EQ(linesOf(table, "  ").size(), 4u) << table;
    EXPECT_NE(table.find("no run ended"), std::string::npos) << table;
    for (const std::string& line : linesOf(table, "")) EXPECT_LE(line.size(), 80u) << line;

    // Watched at the game's own pace.
    writeFile(settingsFile(), "frame_time = 33\n");
    const std::string best = listed["runs"][0]["file"];
    const std::string recording = readFileText(best);
    const size_t release_p = recording.find(" release P\n");
    ASSERT_NE(release_p, std::string::npos) << "the run never started";
    const int run_started = std::atoi(recording.c_str() + recording.rfind('\n', release_p) + 1);
    const int frames = std::stoi(recording.substr(recording.rfind("\nend ") + 5));
    start({"watch", "1"});
    waitForTheWindow();
    ASSERT_NE(logText().find("Replaying " + best), std::string::npos) << logText();
    const std::string paused = "Watch: paused after frame ";
    const std::string playing = "Watch: playing at ";
    // Through the title at 16 times the pace, to a frame of the run.
    pressAndReadFrame("Right Right Right Right", "Watch: playing at 16x after frame ");
    int frame = -1;
    while (frame < run_started + 30 && game.running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        frame = pressAndReadFrame("space", paused);
        ASSERT_GE(frame, 0);
        if (frame < run_started + 30) pressAndReadFrame("space", playing);
    }
    ASSERT_LT(frame, frames - 400) << "the run is too short to watch at two speeds";
    // The frame the pause came in is still drawn and shown: the picture after it is the one that stays.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::string during_pause = screenPixels(1);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(screenPixels(2) == during_pause) << "the picture changed while the run was paused";
    EXPECT_NE(logText().find("Watch: paused after frame " + std::to_string(frame) + "\n"), std::string::npos);

    // Frames a second at the recorded pace, and at four times it.
    const auto measure = [&](const std::string& speed_keys, int& from) {
        if (!speed_keys.empty()) {
            EXPECT_TRUE(desktop->pressKeys(speed_keys));
        }
        from = pressAndReadFrame("space", playing);
        const auto began = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const int to = pressAndReadFrame("space", paused);
        const double elapsed = std::chrono::duration<double>(Clock::now() - began).count();
        return (to - from) / elapsed;
    };
    int from = 0;
    const double recorded_pace = measure("Left Left Left Left", from);
    EXPECT_EQ(from, frame);
    const double faster = measure("Right Right", from);
    std::cout << "Watched at " << recorded_pace << " frames a second at the recorded pace, " << faster
              << " at four times it\n";
    EXPECT_GT(recorded_pace, 10.0);
    EXPECT_LT(recorded_pace, 40.0) << "the recorded pace is some 30 frames a second";
    EXPECT_GT(faster, 2.0 * recorded_pace) << "the right arrow made it no faster";

    pressAndReadFrame("Right Right space", playing);
    ASSERT_TRUE(game.waitForExit(std::chrono::seconds(120))) << "the watched run never ended";
    EXPECT_EQ(game.exitStatus(), 0) << errorText();
    EXPECT_NE(logText().find("Replay of " + best + " finished after " + std::to_string(frames) + " frames"),
              std::string::npos)
        << logText();
    EXPECT_EQ(logText().find("Replay: "), std::string::npos) << "a checksum differed";
    EXPECT_EQ(keptRecordings().size(), 3u) << "watching a run keeps no run";
}

// A recording cut short (the game killed mid-frame) is watched to the cut, which the player is
// told, and the table marks it.
TEST_F(KeptRunsOnTheDesktop, ACutRecordingIsWatchedToTheCutAndMarkedInTheTable) {
    const std::string whole = readFileText(DELVIX_REPLAYS_DIR "/death-and-second-run.rec");
    ASSERT_FALSE(whole.empty());
    // In the middle of a line of the second run, past the first death.
    const size_t second_run = whole.find("\n840 press P\n");
    ASSERT_NE(second_run, std::string::npos);
    const std::string cut = whole.substr(0, whole.find(" sum ", second_run) + 9);
    writeFile(elsewhere() / "cut.rec", cut);
    writeFile(runsFolder() / df::KeptRunName::make(1798000000, 11), cut);
    writeFile(settingsFile(), "frame_time = 2\n");

    start({"watch", "cut.rec"});
    waitForTheWindow();
    ASSERT_TRUE(game.waitForExit(std::chrono::seconds(120))) << "the watched run never ended";
    EXPECT_EQ(game.exitStatus(), 3) << game.describeEnd() << errorText();
    EXPECT_NE(errorText().find("cut.rec was cut short after frame "), std::string::npos) << errorText();
    EXPECT_EQ(linesOf(outputText(), "You died"),
              linesOf(readFileText(DELVIX_REPLAYS_DIR "/death-and-second-run.out"), "You died"));

    const std::string table = run({"runs"});
    EXPECT_NE(table.find("cut short"), std::string::npos) << table;
    EXPECT_NE(table.find("      5      26      1  cut short"), std::string::npos) << table;
}

// The bound on a real start: the folder already holds more than it may, and the best ten (the
// oldest here) outlive everything newer but worse.
TEST_F(KeptRunsPlayed, AStartMakesRoomInAFullFolderSparingTheBestTen) {
    const std::string good = readFileText(DELVIX_REPLAYS_DIR "/quit-after-death.rec");
    ASSERT_FALSE(good.empty());
    std::vector<fs::path> best;
    for (int i = 0; i < 10; ++i) {
        best.push_back(runsFolder() / df::KeptRunName::make(1700000000 + i, 9));
        writeFile(best.back(), good);
    }
    for (int i = 0; i < 195; ++i) {
        // Whole recordings of a frame whose checksum no game gives: runs that do not play.
        writeFile(runsFolder() / df::KeptRunName::make(1750000000 + i, 5),
                  "df-recording version 1 seed 5\n0 sum 0000000000000001\nend 1\n");
    }
    writeFile(settingsFile(), "display = headless\n");
    start({});
    ASSERT_TRUE(waitFor([&] { return logText().find("Recording to " + runsFolder().string()) != std::string::npos; },
                        seconds(300)))
        << logText() << errorText();
    game.stop();
    const std::vector<fs::path> kept = keptRecordings();
    EXPECT_EQ(kept.size(), 200u);
    for (const fs::path& run : best) EXPECT_TRUE(fs::exists(run)) << run << " is among the best ten";
    EXPECT_FALSE(fs::exists(runsFolder() / df::KeptRunName::make(1750000000, 5))) << "the oldest went first";
    EXPECT_TRUE(fs::exists(runsFolder() / df::KeptRunName::make(1750000000 + 194, 5)));
}

}  // namespace
