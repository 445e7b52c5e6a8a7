// The board's parsing and bounds, without a socket.
#include "RunSubmission.h"

#include <gtest/gtest.h>

#include <string>

#include "BoardLimits.h"
#include "df/RecordingFile.h"

namespace {

// 2026-12-31 12:00 UTC: the seed of the day is 2875956832, of the day before 2026-12-30's.
constexpr std::time_t NOON = 1798761599 - 12 * 3600;

// A recording of `frames` frames of nothing but checksums, with `seed`.
std::string emptyRecording(unsigned int seed, int frames) {
    // Frames count from 0, so three frames give checksum lines for 0, 1 and 2 and an end line for
    // 3. The same checksum serves each frame, and the checks below accept it, so no real play is
    // needed.
    std::string text = df::RecordingFile::headerLine(seed);
    for (int frame = 0; frame < frames; ++frame) text += df::RecordingFile::checksumLine(frame, 0x5086c2cc55d67460ull);
    return text + df::RecordingFile::endLine(frames);
}

unsigned int seedOf(const char* day) { return dailySeed(*CalendarDay::parse(day)); }

TEST(RunSubmissionTest, NamesAreOneToTwentyFourPrintableCharacters) {
    const struct {
        // A std::string and not a char pointer, so the case with a zero byte keeps all 8 of its
        // bytes; cut at the zero it would read "nul", which is a good name.
        std::string name;
        bool taken;
    } names[] = {
        {"a", true},
        {std::string(24, 'x'), true},
        {"Zoë the Bold", true},
        {"<script>alert(1)</script>", false},  // 25 characters
        {"<b>me</b>", true},                   // stored as text, escaped where shown
        {"'; DROP TABLE runs; --", true},
        {std::string(24, 'x') + "y", false},
        {"\xe5\xa4\xa7\xe5\xa4\xa7\xe5\xa4\xa7\xe5\xa4\xa7\xe5\xa4\xa7\xe5\xa4\xa7\xe5\xa4\xa7\xe5\xa4\xa7", true},
        {"", false},
        {"   ", false},
        {"tab\there", false},
        {"line\nbreak", false},
        {std::string("nul\0byte", 8), false},
        {"bell\x07", false},
        {"del\x7f", false},
        {"c1\xc2\x85", false},
        {"bad\xff utf-8", false},
        {"overlong \xc0\xaf", false},
        {"cut \xe5\xa4", false},
        {"surrogate \xed\xa0\x80", false},
    };
    for (const auto& [name, taken] : names) {
        // No value means the name is taken. The limit lies between 24 characters and 25, and blank
        // names, control characters and malformed UTF-8 are refused.
        const auto refusal = checkName(name);
        EXPECT_EQ(!refusal, taken) << "'" << name << "'";
        if (refusal) {
            EXPECT_EQ(refusal->status, 400);
        }
    }
}

TEST(RunSubmissionTest, TakesARecordingOfTheDaysSeedOrOfTheDayBefore) {
    RunSubmission run;
    ASSERT_FALSE(checkSubmission(std::string("me"), emptyRecording(seedOf("2026-12-31"), 3), NOON, run));
    EXPECT_EQ(run.day.toText(), "2026-12-31");
    EXPECT_EQ(run.name, "me");
    EXPECT_EQ(run.frames, 3);
    EXPECT_EQ(run.digest.size(), 64u);

    // A run begun just before midnight is sent just after.
    RunSubmission late;
    // The day comes from the recording's seed and not from the clock: the time is still NOON of
    // the 31st, yet the run counts for the 30th.
    ASSERT_FALSE(checkSubmission(std::string("me"), emptyRecording(seedOf("2026-12-30"), 3), NOON, late));
    EXPECT_EQ(late.day.toText(), "2026-12-30");
}

TEST(RunSubmissionTest, RefusesWhatIsNoRecordingOfTheDayWithItsOwnStatus) {
    // Accepted as it stands, as the test above shows, so a case made from it is refused for its
    // one change alone.
    const std::string good = emptyRecording(seedOf("2026-12-31"), 3);
    std::string faked_end = good;
    // The end line now claims 99 frames over three checksum lines. This relies on the end line
    // being written as "end 3"; were it not found, replace would throw.
    faked_end.replace(faked_end.rfind("end 3"), 5, "end 99");
    const struct {
        const char* what;
        std::optional<std::string> name;
        std::string body;
        int status;
        const char* reason_holds;
    } cases[] = {
        {"no name", std::nullopt, good, 400, "a name is 1 to 24"},
        {"a seed that is not the day's", std::string("me"), emptyRecording(seedOf("2026-12-29"), 3), 422,
         "is not the seed of the day's run (2026-12-31: 2875956832)"},
        {"a seed of tomorrow", std::string("me"), emptyRecording(seedOf("2027-01-01"), 3), 422, "is not the seed"},
        {"a cut recording", std::string("me"), good.substr(0, good.rfind("end 3")), 422, "cut short"},
        {"a recording cut in a line", std::string("me"), good.substr(0, good.size() - 20), 422, "not a whole"},
        {"a faked end line", std::string("me"), faked_end, 422, "not a whole recording"},
        {"an end-of-run line of its own", std::string("me"), good + "You died \xe2\x80\x94 999 coins\n", 422,
         "not a whole recording"},
        {"junk", std::string("me"), std::string(1000, '\x01'), 422, "not a whole recording"},
        {"more than 4 MB", std::string("me"), std::string(board_limits::MAX_UPLOAD_BYTES + 1, 'x'), 413, "4194304"},
    };
    // Seeds two days back and one day ahead are both refused, so the window is the day itself and
    // the one before. The body of 4194305 bytes is no recording either, but it gets 413 and not
    // 422: the length is judged before the content.
    for (const auto& refused : cases) {
        RunSubmission run;
        const auto refusal = checkSubmission(refused.name, refused.body, NOON, run);
        ASSERT_TRUE(refusal) << refused.what;
        EXPECT_EQ(refusal->status, refused.status) << refused.what;
        EXPECT_NE(refusal->reason.find(refused.reason_holds), std::string::npos)
            << refused.what << ": " << refusal->reason;
    }
}

// No recording of 4 MB reaches 200,000 frames; the frame bound stands behind the byte bound all
// the same, so a denser format would not replay for ever.
TEST(RunSubmissionTest, RefusesARecordingOfMoreThanTwoHundredThousandFrames) {
    RunSubmission run;
    // checkRecording is called directly, because through checkSubmission a text this long would be
    // refused for its bytes before its frames counted.
    const auto longest = checkRecording(emptyRecording(seedOf("2026-12-31"), board_limits::MAX_FRAMES), NOON, run);
    // The reason is streamed only when the expectation fails, so an empty result is not
    // dereferenced.
    EXPECT_FALSE(longest) << longest->reason;
    const auto refusal = checkRecording(emptyRecording(seedOf("2026-12-31"), board_limits::MAX_FRAMES + 1), NOON, run);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->status, 413);
    EXPECT_EQ(refusal->reason, "a recording of 200001 frames, more than the 200000 the board replays");
}

TEST(RunSubmissionTest, ABoardIsAskedForByDayOrBySeed) {
    CalendarDay day;
    EXPECT_FALSE(boardDay(std::nullopt, std::nullopt, NOON, day));
    EXPECT_EQ(day.toText(), "2026-12-31");
    EXPECT_FALSE(boardDay(std::string("2026-12-01"), std::nullopt, NOON, day));
    EXPECT_EQ(day.toText(), "2026-12-01");
    EXPECT_FALSE(boardDay(std::nullopt, std::to_string(seedOf("2026-12-30")), NOON, day));
    EXPECT_EQ(day.toText(), "2026-12-30");
    // The first pair spells out its type and the braced ones after it take that over. The 30th of
    // February has the right form but is no date, and 12 is a number but no seed the board
    // accepts.
    for (const auto& [asked_day, asked_seed] :
         {std::pair<std::optional<std::string>, std::optional<std::string>>{std::string("2026-02-30"), std::nullopt},
          {std::string("yesterday"), std::nullopt},
          {std::nullopt, std::string("12")},
          {std::nullopt, std::string("<script>")}}) {
        const auto refusal = boardDay(asked_day, asked_seed, NOON, day);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->status, 400);
    }
}

}  // namespace
