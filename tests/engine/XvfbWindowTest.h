#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "LoggedFolder.h"
#include "df/Backend.h"
#include "df/Config.h"
#include "support/XvfbServer.h"

/// A window backend on the shared Xvfb, with the log (and so the screenshots) in a folder of its
/// own. Without Xvfb installed the test is skipped.
class XvfbWindowTest : public LoggedFolderTest {
protected:
    /// Joins the shared Xvfb and opens the log in a folder named `prefix` + the test's name. The
    /// caller's set-up goes on only when startOnXvfb neither skipped nor failed the test.
    void startOnXvfb(const std::string& prefix) {
        if (!XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed";
        std::string why;
        ASSERT_FALSE(XvfbServer::shared(why).display().empty()) << why;
        openLog(prefix);
    }
    static bool started() { return !IsSkipped() && !HasFatalFailure(); }

    /// Waits up to ten seconds for the log to say the screenshot `name` ("screenshot-001") was
    /// saved: the window writes it on a thread of its own.
    bool waitForScreenshot(const std::string& name) const {
        const std::string line = "screenshot saved as '" + (directory / name).string() + ".png'";
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (logLinesWith(line) == 0) {
            if (std::chrono::steady_clock::now() >= give_up) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    void TearDown() override {
        if (window) window->close();
        window.reset();
        LoggedFolderTest::TearDown();
    }

    df::Config config;
    std::unique_ptr<df::Backend> window;
};
