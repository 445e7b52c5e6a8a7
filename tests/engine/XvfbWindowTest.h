#pragma once

#include <memory>
#include <string>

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

    void TearDown() override {
        if (window) window->close();
        window.reset();
        LoggedFolderTest::TearDown();
    }

    df::Config config;
    std::unique_ptr<df::Backend> window;
};
