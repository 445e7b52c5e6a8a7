#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "df/LogManager.h"
#include "support/TextFile.h"

/// A test with a fresh folder of its own, named after the running test, and the engine log open
/// in it; the folder goes when the test ends. ctest runs several test processes at once, so no
/// two tests share a folder.
class LoggedFolderTest : public ::testing::Test {
protected:
    /// Makes the folder `prefix` + the test's name + a unique ending, and opens the log in it,
    /// flushed at each line. The ending keeps apart the same test run at the same time from
    /// another build on the machine.
    void openLog(const std::string& prefix) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = prefix + info->name();
        for (char& ch : name)
            if (ch == '/') ch = '_';
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        const char* made = mkdtemp(pattern.data());
        directory = made ? made : pattern;
        std::filesystem::create_directories(directory);
        df::LogManager::getInstance().startUp(logPath());
        df::LogManager::getInstance().setFlush(true);
    }

    void TearDown() override {
        if (directory.empty()) return;
        df::LogManager::getInstance().shutDown();
        std::filesystem::remove_all(directory);
    }

    std::string logPath() const { return (directory / "test.log").string(); }

    std::string logText() const { return readFileText(logPath()); }

    /// How many lines of the log hold `part`.
    int logLinesWith(const std::string& part) const {
        std::istringstream lines(logText());
        int count = 0;
        for (std::string line; std::getline(lines, line);)
            if (line.find(part) != std::string::npos) ++count;
        return count;
    }

    std::filesystem::path directory;
};
