// Where the end-to-end tests start the real game: from the build's run folder, as a player does,
// keeping the game's files of a test that failed.
#include <gtest/gtest.h>

#include "support/GameRun.h"

namespace {

bool currentTestFailed() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test && test->result()->Failed();
}

[[maybe_unused]] const bool placed = [] {
    GameRun::setPlace({"./delvix", DELVIX_RUN_DIR, &currentTestFailed});
    return true;
}();

}  // namespace
