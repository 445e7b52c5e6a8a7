/*
 * Runs a small game in a headless harness, records it, and replays the recording under changed
 * conditions: altered, cut short or unreadable files, a closed window, a game that ends early. The
 * fixture records a fresh run before each of its tests; a test may then rewrite that file before
 * it starts a second harness on it. Later tests cover the writing side, where a record file that
 * cannot be used must cost the player the recording and not the run. The GameManager and
 * LogManager are shared by the whole process, so one run has to be over before the next starts.
 * Runs expected to end with a failing status, or that change process limits, happen in a child
 * process.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "OtherCopy.h"
#include "TestFiles.h"
#include "df/EventKeyboard.h"
#include "df/EventStep.h"
#include "df/GameManager.h"
#include "df/Harness.h"
#include "df/HeadlessBackend.h"
#include "df/LogManager.h"
#include "df/Object.h"
#include "df/Recorder.h"
#include "df/RecordingFile.h"
#include "df/ViewObject.h"
#include "support/NamedCases.h"
#include "support/OutputCapture.h"
#include "support/TextFile.h"

namespace {

// A small game: arrow releases move the walker and count on its counter; every tenth frame it
// drifts right by a random amount, so the run depends on the seed too. Given a frame, it ends the
// game there, as a changed game might.
class Walker : public df::Object {
public:
    // Frames count from 0, so the default of -1 matches no step and the walker never ends the
    // game.
    explicit Walker(int game_over_frame = -1) : m_game_over_frame(game_over_frame) {
        setType("Walker");
        registerInterest(df::KEYBOARD_EVENT);
        registerInterest(df::STEP_EVENT);
        m_moves = new df::ViewObject;
        m_moves->setViewString("Moves");
    }
    int eventHandler(const df::Event* event) override {
        if (event->getType() == df::STEP_EVENT) {
            const int step = static_cast<const df::EventStep*>(event)->getStepCount();
            // The handler carries on after this, so the walker still drifts in the frame that ends
            // the game if that frame is a tenth one.
            if (step == m_game_over_frame) df::GameManager::getInstance().setGameOver();
            // In a run of 40 frames this holds at steps 0, 10, 20 and 30. Each time the walker
            // moves by 0, 1 or 2, so a replay that used another seed, or drew a number more or
            // less, could leave it elsewhere.
            if (step % 10 == 0) {
                setPosition(getPosition() + df::Vector(static_cast<float>(std::rand() % 3), 0.0f));
            }
            return 1;
        }
        // The cast relies on the constructor's two registrations: what is not a step is taken for
        // a keyboard event. Registering for a third kind of event would need a check of the type
        // here.
        const auto* key = static_cast<const df::EventKeyboard*>(event);
        // A tap is recorded as a press and a release in the same frame. Acting on the release
        // alone makes it one move and not two.
        if (key->getKeyboardAction() != df::KEY_RELEASED) return 0;
        const float dx = key->getKey() == df::Keyboard::RIGHTARROW  ? 1.0f
                         : key->getKey() == df::Keyboard::LEFTARROW ? -1.0f
                                                                    : 0.0f;
        // The exact comparison holds because dx is one of three literals. Other keys neither move
        // the walker nor count as a move.
        if (dx == 0.0f) return 0;
        setPosition(getPosition() + df::Vector(dx, 0.0f));
        // Counts moves in both directions, so a left after a right brings the position back but
        // not the counter. After the recorded taps at 3, 12 and 25 it stands at 3.
        m_moves->setValue(m_moves->getValue() + 1);
        return 1;
    }

private:
    df::ViewObject* m_moves = nullptr;
    int m_game_over_frame;
};

// The frames are numbered 0 to 39, so the last "sum" line is that of frame 39 and the file ends in
// "end 40".
constexpr int RECORDED_FRAMES = 40;

class ReplayTest : public ::testing::Test {
protected:
    // Records RECORDED_FRAMES frames with seed 7: right at frames 3 and 12, left at 25.
    void SetUp() override {
        // A local of SetUp, so this run is over and its recording finished before the test body
        // reads the file or starts a harness of its own.
        df::Harness harness("random_seed = 7\nrecord_file = " + recording);
        harness.tapKey(df::Keyboard::RIGHTARROW, 3);
        harness.tapKey(df::Keyboard::RIGHTARROW, 12);
        harness.tapKey(df::Keyboard::LEFTARROW, 25);
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to replay a
        // file that was never recorded.
        ASSERT_EQ(harness.start(), 0);
        const auto* walker = new Walker;
        harness.runFrames(RECORDED_FRAMES);
        // Copied out while the harness, and the world the walker lives in, still exists.
        recorded_end = walker->getPosition();
    }

    // Replaces `from` with `to` in the recording, once.
    void tamper(const std::string& from, const std::string& to) {
        std::string text = readFileText(recording);
        // The first match is the one replaced, so `from` has to name its frame: "sum" alone would
        // hit the line of frame 0.
        const size_t at = text.find(from);
        // A failure here returns from tamper alone, which is why tamper must be void. The test is
        // marked failed but runs on with the recording as it was.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // The same path as `recording`, so the replay that follows reads the altered text.
        files.write("run.rec", text);
    }

    // Replays the recording to its end in a harness that would take the seed and keys given;
    // returns the run's status, as the program would end with it.
    int replayToTheEnd(const std::string& log, int game_over_frame = -1) {
        // Seed 99 and the left tap at frame 5 both differ from the recorded run. If the replay
        // took either of them, the walker could end up elsewhere and the checksums would tell.
        df::Harness harness("random_seed = 99\nlog_file = " + log + "\nreplay_file = " + recording);
        harness.tapKey(df::Keyboard::LEFTARROW, 5);
        // Kept apart from the status 1 of a stopped replay, so a failed start cannot pass for the
        // difference a test expects.
        if (harness.start() != 0) return 2;
        new Walker(game_over_frame);
        // The replay should end the game by frame 40. The limit of 400 frames leaves room to
        // overrun, so a replay that does not stop fails the test instead of hanging it.
        harness.runFrames(10 * RECORDED_FRAMES);
        // The status is read before `harness` is destroyed at the return.
        return df::GameManager::getInstance().getRunStatus();
    }

    // Must stay the first member: `recording` and `log` are initialised from it, and members are
    // initialised in the order they are declared.
    TestFiles files;
    const std::string recording = files.path("run.rec");
    const std::string log = files.path("replay.log");
    df::Vector recorded_end;
};

TEST_F(ReplayTest, TheRecordingHoldsTheSeedTheKeysByFrameAndOneChecksumPerFrame) {
    const std::string text = readFileText(recording);
    EXPECT_EQ(text.rfind("df-recording version 1 seed 7\n", 0), 0u);
    // The newline in front ties the match to the whole frame number, so "13 press" would not do.
    // The text also fixes the order in the frame: press, release, then the checksum taken after
    // both.
    EXPECT_NE(text.find("\n3 press RightArrow\n3 release RightArrow\n3 sum "), std::string::npos);
    EXPECT_NE(text.find("\n25 press LeftArrow\n25 release LeftArrow\n25 sum "), std::string::npos);
    EXPECT_NE(text.find("\n39 sum "), std::string::npos);
    // "end 40" and its newline are 7 characters, so nothing may follow the end line.
    EXPECT_EQ(text.substr(text.size() - 7), "end 40\n");
}

TEST_F(ReplayTest, AReplayPlaysTheRecordedKeysWithTheRecordedSeedAndEndsTheGameAtItsEnd) {
    df::Harness harness("random_seed = 99\nreplay_file = " + recording);
    // The keyboard has no say during a replay.
    harness.tapKey(df::Keyboard::LEFTARROW, 5);
    ASSERT_EQ(harness.start(), 0);
    const auto* walker = new Walker;
    harness.runFrames(10 * RECORDED_FRAMES);

    EXPECT_TRUE(df::GameManager::getInstance().getGameOver());
    EXPECT_EQ(df::GameManager::getInstance().getRunStatus(), 0);
    // Frames 0 to 39 were played and 40 would be next, although up to 400 were allowed.
    EXPECT_EQ(harness.nextFrame(), RECORDED_FRAMES);
    // Had the tap at frame 5 been heeded, the walker would stand one to the left of this.
    EXPECT_EQ(walker->getPosition(), recorded_end);
    EXPECT_NE(harness.logText().find("Replay of " + recording + " finished after 40 frames"), std::string::npos);
    EXPECT_EQ(harness.logText().find("differs"), std::string::npos);
}

TEST_F(ReplayTest, ATamperedChecksumStopsTheReplayAtItsFrameWithStatusOne) {
    const std::string text = readFileText(recording);
    // The searched text, newline and last space included, is 8 characters long, so `at` is the
    // first of the 16 checksum digits.
    const size_t at = text.find("\n20 sum ") + 8;
    const std::string recorded = text.substr(at, 16);
    // Has a second value ready in case the real checksum equals the first, so that the forged one
    // always differs.
    const std::string forged = recorded == "0123456789abcdef" ? "fedcba9876543210" : "0123456789abcdef";
    tamper("20 sum " + recorded, "20 sum " + forged);

    // The value from the file is named first and the one worked out by the replay second. The game
    // is unchanged here, so the second is the checksum that stood in the file before.
    const std::string line =
        "Replay: " + recording + ": the world differs at frame 20: recorded " + forged + ", now " + recorded;
    // EXPECT_EXIT runs the replay in a child process, where std::exit turns the returned status
    // into the exit code, and matches the line against the child's standard error.
    EXPECT_EXIT(std::exit(replayToTheEnd(log)), ::testing::ExitedWithCode(1), line);
    // What the child kept in memory is gone with it, so the parent reads the log file it left on
    // disk. The count of 1 also shows that the replay stopped there and did not report the later
    // frames.
    EXPECT_EQ(countOf(readFileText(log), line), 1) << readFileText(log);
}

TEST_F(ReplayTest, ATamperedKeyStopsTheReplayInTheFrameWhereTheWorldFirstDiffers) {
    // Both lines change together because the walker acts on the release. Frames 0 to 11 still
    // agree; at 12 the walker goes left instead of right, and the checksum of that same frame must
    // show it.
    tamper("12 press RightArrow\n12 release RightArrow", "12 press LeftArrow\n12 release LeftArrow");
    EXPECT_EXIT(std::exit(replayToTheEnd(log)), ::testing::ExitedWithCode(1),
                "the world differs at frame 12: recorded ");
    EXPECT_EQ(countOf(readFileText(log), "the world differs"), 1);
}

TEST_F(ReplayTest, ARemovedKeyIsFoundTooAndAnAddedOneAsWell) {
    const struct {
        const char* from;
        const char* to;
        const char* frame;
    } cases[] = {
        {"25 press LeftArrow\n25 release LeftArrow\n", "", "frame 25:"},
        {"30 sum", "30 press LeftArrow\n30 release LeftArrow\n30 sum", "frame 30:"},
    };
    const std::string original = readFileText(recording);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        // Puts the recording back first, so that each case has a single change and the frame named
        // is the one it caused.
        files.write("run.rec", original);
        tamper(c.from, c.to);
        EXPECT_EXIT(std::exit(replayToTheEnd(log)), ::testing::ExitedWithCode(1), c.frame);
    }
}

TEST_F(ReplayTest, AWindowCloseStillEndsAReplayEarly) {
    df::Harness harness("replay_file = " + recording);
    ASSERT_EQ(harness.start(), 0);
    new Walker;
    // Keys come from the recording during a replay, but a close from the window is still obeyed,
    // so the player can leave.
    harness.backend().queueClose(6);
    harness.runFrames(10 * RECORDED_FRAMES);
    EXPECT_TRUE(df::GameManager::getInstance().getGameOver());
    // The close arrives in frame 6, and that frame is still played to its end, so the next would
    // be 7.
    EXPECT_EQ(harness.nextFrame(), 7);
    EXPECT_EQ(harness.logText().find("differs"), std::string::npos);
    EXPECT_EQ(countOf(harness.logText(), "Replay of " + recording + " closed at frame 6 of 40"), 1);
}

TEST_F(ReplayTest, AGameThatEndsBeforeTheRecordingDoesStopsWithStatusOne) {
    // The last frame named is 39 and not 40, since it is a frame number and not a count.
    const std::string line =
        "Replay: " + recording + ": the game ended at frame 15, but the recording goes on to frame 39";
    EXPECT_EXIT(std::exit(replayToTheEnd(log, 15)), ::testing::ExitedWithCode(1), line);
    EXPECT_EQ(countOf(readFileText(log), line), 1) << readFileText(log);
}

TEST_F(ReplayTest, AGameThatEndsInTheRecordingsLastFrameFinishesIt) {
    df::Harness harness("replay_file = " + recording);
    ASSERT_EQ(harness.start(), 0);
    // The game ends itself in frame 39, the last one recorded. Nothing is left to play, so this
    // counts as a finished replay and not as a game that ended too soon.
    new Walker(RECORDED_FRAMES - 1);
    harness.runFrames(10 * RECORDED_FRAMES);
    EXPECT_EQ(harness.nextFrame(), RECORDED_FRAMES);
    EXPECT_EQ(countOf(harness.logText(), "Replay of " + recording + " finished after 40 frames"), 1);
}

TEST_F(ReplayTest, ARecordingOfAnotherFormatVersionIsRefusedAtStartUp) {
    tamper("df-recording version 1 ", "df-recording version 2 ");
    df::Harness harness("replay_file = " + recording);
    // The refusal comes from start() itself, before a frame has run, so there is no run status to
    // look at.
    EXPECT_EQ(harness.start(), -1);
    const std::string line =
        "Replay: " + recording + " is a recording of format version 2; this engine plays version 1 only";
    EXPECT_EQ(countOf(harness.logText(), line), 1) << harness.logText();
}

TEST_F(ReplayTest, AMalformedRecordingFailsTheStartUpWithOneLineNamingFileAndLine) {
    tamper("3 press RightArrow", "3 press Sideways");
    df::Harness harness("replay_file = " + recording);
    EXPECT_EQ(harness.start(), -1);
    const std::string line = "Replay: " + recording + " line 5: unknown key 'Sideways'";
    EXPECT_EQ(countOf(harness.logText(), line), 1) << harness.logText();
    // Counts by the prefix as well, so a second message about the same failure, in other words,
    // would be noticed.
    EXPECT_EQ(countOf(harness.logText(), "Replay:"), 1) << harness.logText();
}

// A replay that cannot be loaded opens no window and plays nothing: the reason is said where the
// player sees it, as well as in the log.
TEST_F(ReplayTest, ARecordingThatCannotBeLoadedFailsTheStartUpWithOneLineOnStandardErrorToo) {
    files.write("bad.rec", "df-recording version 1 seed 3\n0 sum nonsense\nend 1\n");
    const struct {
        std::string path;
        std::string line;
    } cases[] = {
        {files.path("none.rec"), "Replay: cannot read " + files.path("none.rec") + ": No such file or directory"},
        {files.path(""), "Replay: cannot read " + files.path("") + ": not a regular file"},
        {files.path("bad.rec"),
         "Replay: " + files.path("bad.rec") + " line 2: bad checksum 'nonsense' (16 lowercase hex digits expected)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Set up before the harness, so that what start() prints is caught.
        OutputCapture errors(stderr);
        df::Harness harness("replay_file = " + c.path);
        EXPECT_EQ(harness.start(), -1);
        EXPECT_EQ(countOf(harness.logText(), c.line + "\n"), 1) << harness.logText();
        // Compares all that was printed, so a single extra line on standard error fails the test.
        EXPECT_EQ(errors.takeNew(), c.line + "\n");
    }
}

TEST_F(ReplayTest, ARecordingOfNoFramesEndsTheGameBeforeItsFirstFrame) {
    files.write("run.rec", "df-recording version 1 seed 3\nend 0\n");
    df::Harness harness("replay_file = " + recording);
    // An empty recording is valid, so the start succeeds, and the game is already over when it
    // returns. A caller that looks at the game-over flag first never plays a frame the recording
    // lacks.
    ASSERT_EQ(harness.start(), 0);
    EXPECT_TRUE(df::GameManager::getInstance().getGameOver());
}

struct CutCase {
    const char* name;
    const char* cut_before;  // the recording is cut just before this text, or inside it at `inside`
    // Added to the position where `cut_before` starts, so 0 cuts just ahead of it. It may also
    // reach past that text into what follows.
    size_t inside;
    int last_frame;  // the last whole frame
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(CutCase)

class CutReplayTest : public ReplayTest, public ::testing::WithParamInterface<CutCase> {};

// A recording whose game was killed, or whose disk filled, plays checked frame by frame to its last
// whole frame, then ends as a closed window would, with a status of its own and one line.
TEST_P(CutReplayTest, PlaysToItsLastWholeFrameAndSaysWhereItWasCut) {
    const CutCase& c = GetParam();
    const std::string text = readFileText(recording);
    const size_t at = text.find(c.cut_before);
    ASSERT_NE(at, std::string::npos) << c.cut_before;
    // Keeps the part before the cut and writes it over the recording, as if the writing had
    // stopped there.
    files.write("run.rec", text.substr(0, at + c.inside));

    const std::string line = "Replay: " + recording + " was cut short after frame " + std::to_string(c.last_frame) +
                             "; the replay ends there";
    OutputCapture errors(stderr);
    df::Harness harness("log_file = " + log + "\nreplay_file = " + recording);
    ASSERT_EQ(harness.start(), 0);
    new Walker;
    harness.runFrames(10 * RECORDED_FRAMES);
    EXPECT_TRUE(df::GameManager::getInstance().getGameOver());
    // A cut replay matched as far as it went, so it ends neither with 0 for a whole replay nor
    // with 1 for a difference.
    EXPECT_EQ(df::GameManager::getInstance().getRunStatus(), df::GameManager::CUT_REPLAY_STATUS);
    EXPECT_EQ(harness.nextFrame(), c.last_frame + 1);
    EXPECT_EQ(errors.takeNew(), line + "\n");
    const std::string logged = harness.logText();
    EXPECT_EQ(countOf(logged, line + "\n"), 1) << logged;
    // The colon sets this prefix apart from the "Replay of" lines, which tell of finished and
    // closed replays.
    EXPECT_EQ(countOf(logged, "Replay: "), 1) << logged;
    EXPECT_EQ(logged.find("finished after"), std::string::npos) << logged;
}

// "\n30 sum " is 8 characters, so a cut at 12 leaves four digits of that checksum and frame 29 is
// the last whole one. "\n25 release LeftArrow" cut at 1 keeps the newline of the press before it:
// all lines are whole, but frame 25 has no checksum, so the replay ends with 24. "end 40" cut at 5
// leaves "end 4", which must not be read as a count of 4.
INSTANTIATE_TEST_SUITE_P(Cuts, CutReplayTest,
                         ::testing::Values(CutCase{"NoEndLine", "end 40\n", 0, 39},
                                           CutCase{"InsideTheEndLine", "end 40\n", 5, 39},
                                           CutCase{"InsideAChecksumLine", "\n30 sum ", 12, 29},
                                           CutCase{"BetweenAFramesKeys", "\n25 release LeftArrow", 1, 24},
                                           CutCase{"InsideAKeyName", "\n25 press LeftArrow", 12, 24}),
                         caseName<CutCase>);

TEST_F(ReplayTest, ARecordingCutBeforeItsFirstFrameEndsAtOnceAndSaysSo) {
    // The cut falls inside the first checksum, so no whole frame is left. The start still
    // succeeds, but the message has no last frame to name and says so in words of its own.
    files.write("run.rec", "df-recording version 1 seed 3\n0 sum 12");
    OutputCapture errors(stderr);
    df::Harness harness("replay_file = " + recording);
    ASSERT_EQ(harness.start(), 0);
    EXPECT_TRUE(df::GameManager::getInstance().getGameOver());
    EXPECT_EQ(df::GameManager::getInstance().getRunStatus(), df::GameManager::CUT_REPLAY_STATUS);
    EXPECT_EQ(errors.takeNew(), "Replay: " + recording + " was cut short before its first frame; nothing was played\n");
}

TEST_F(ReplayTest, AReplayRecordedAgainGivesTheSameRecording) {
    const std::string again = files.path("again.rec");
    {
        // No seed is set here. The header of the new recording can match only if the recorder
        // writes the seed taken from the replay.
        df::Harness harness("replay_file = " + recording + "\nrecord_file = " + again);
        ASSERT_EQ(harness.start(), 0);
        new Walker;
        harness.runFrames(10 * RECORDED_FRAMES);
    }
    // Read after the block above has destroyed the harness, since the last line of the new file is
    // written when the run ends.
    EXPECT_EQ(readFileText(again), readFileText(recording));
}

TEST(RecordFileTest, ARecordFileThatCannotBeWrittenIsSaidWithItsReasonAndTheRunGoesOn) {
    const std::string line =
        "Recorder: cannot write /nonexistent/folder/run.rec: No such file or directory; this run is not recorded\n";
    OutputCapture errors(stderr);
    df::Harness harness("record_file = /nonexistent/folder/run.rec");
    // Unlike a replay that cannot be loaded, which fails the start, a recording that cannot be
    // written leaves the game playable.
    ASSERT_EQ(harness.start(), 0);
    harness.runFrames(3);
    EXPECT_EQ(harness.nextFrame(), 3);
    EXPECT_EQ(countOf(harness.logText(), line), 1);
    EXPECT_EQ(errors.takeNew(), line);
}

// A device would take the run nowhere a replay reads it; a FIFO would wait for a reader forever.
TEST(RecordFileTest, AFileThatIsNotARegularOneIsRefusedWithOneLineAndTheRunGoesOn) {
    TestFiles files;
    const std::string fifo = files.path("run.fifo");
    // No process reads from this FIFO, so a recorder that simply opened it for writing would hang
    // the test here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {std::string("/dev/full"), fifo}) {
        df::Harness harness("record_file = " + path);
        ASSERT_EQ(harness.start(), 0);
        harness.runFrames(3);
        EXPECT_EQ(harness.nextFrame(), 3);
        EXPECT_EQ(countOf(harness.logText(), "Recorder: " + path + " is not a regular file; this run is not recorded"),
                  1)
            << harness.logText();
    }
}

TEST(RecordFileTest, ARecordingAnotherCopyOfTheGameWritesIsLeftAlone) {
    TestFiles files;
    const std::string recording = files.write("run.rec", "df-recording version 1 seed 5\n0 sum 0000000000000001\n");
    // Lives to the end of the test, so the file is held by the other copy through the start and
    // all three frames.
    const OtherCopy first(recording);
    ASSERT_TRUE(first.holds());
    OutputCapture errors(stderr);
    df::Harness harness("record_file = " + recording);
    ASSERT_EQ(harness.start(), 0);
    harness.runFrames(3);
    EXPECT_EQ(harness.nextFrame(), 3);
    const std::string line =
        "Recorder: " + recording + " is being written by another copy of the game; this run is not recorded\n";
    EXPECT_EQ(countOf(harness.logText(), line), 1) << harness.logText();
    EXPECT_EQ(errors.takeNew(), line);
    // The refusal has to come before the file is emptied for writing; a recorder that opened it
    // first and asked later would have wiped the other copy's frames.
    EXPECT_EQ(readFileText(recording), "df-recording version 1 seed 5\n0 sum 0000000000000001\n");
}

struct ReadFileCase {
    const char* name;
    const char* key;   // the setting naming the file, or "" for the configuration file itself
    const char* what;  // as the refusal names it
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(ReadFileCase)

class RecordOverAReadFileTest : public ::testing::TestWithParam<ReadFileCase> {};

// A record_file that names a file the game reads would overwrite it with the run.
TEST_P(RecordOverAReadFileTest, IsRefusedWithOneLineAndTheFileKept) {
    const ReadFileCase& c = GetParam();
    TestFiles files;
    const std::string recording = files.write("run.rec", "df-recording version 1 seed 3\nend 0\n");
    // The font and the icon hold plain text on purpose: the test compares their bytes before and
    // after and never needs them to be real.
    const std::string font = files.write("font.ttf", "not really a font");
    const std::string icon = files.write("icon.png", "not really a picture");
    const std::string log = files.path("game.log");
    std::filesystem::create_directories(files.path("assets"));
    const std::string title = files.write("assets/title-spr.txt", "width = 1\nheight = 1\nframes = 1\n---\nx\n");
    // A std::string, so that the comparisons below compare the text and not the pointers.
    const std::string key = c.key;
    const std::string target = key == ""                ? files.path("df-config.txt")
                               : key == "replay_file"   ? recording
                               : key == "log_file"      ? log
                               : key == "assets_folder" ? title
                               : key == "window_icon"   ? icon
                                                        : font;
    // Reached through a different spelling of the same path.
    const std::string spelled = files.path("assets/../") + std::filesystem::relative(target, files.path("")).string();
    // For the icon, record_file becomes "assets/../icon.png" in the test's folder. That text
    // differs from window_icon though both name one file, so comparing the strings would miss it.
    // The replay_file setting is added for its own case alone, and the other cases start as
    // ordinary runs.
    files.write("df-config.txt", "display = headless\nframe_time = 0\nlog_file = " + log + "\nfont_file = " + font +
                                     "\nwindow_icon = " + icon + "\nrecord_file = " + spelled +
                                     (key == "replay_file" ? "\nreplay_file = " + recording : std::string()) + "\n");
    df::Config config;
    config.load(files.path("df-config.txt"), true);
    config.assets_folder = files.path("assets");
    // Taken after the last write above and before the start, which is when a wrong recorder would
    // overwrite the file.
    const std::string kept = readFileText(target);

    OutputCapture errors(stderr);
    // Turned on before startUp, because the refusal is logged during the start.
    df::LogManager::getInstance().setCapture(true);
    ASSERT_EQ(df::GameManager::getInstance().startUp(config), 0);
    df::GameManager::getInstance().runFrame();
    // A refused recording leaves no recorder at all, which is how the rest of the game can tell
    // that nothing is recorded.
    EXPECT_EQ(df::GameManager::getInstance().getRecorder(), nullptr);
    const std::string captured = df::LogManager::getInstance().getCaptured();
    df::GameManager::getInstance().shutDown();
    // The LogManager outlives this test, so the capture is switched off again for the tests that
    // follow.
    df::LogManager::getInstance().setCapture(false);
    const std::string line = "Recorder: record_file " + spelled + " is " + c.what + "; this run is not recorded\n";
    EXPECT_EQ(countOf(captured, line), 1) << captured;
    EXPECT_EQ(errors.takeNew(), line);
    // The log is the one target the run itself writes to, so its text cannot be expected to stay
    // the same.
    if (key != "log_file") {
        EXPECT_EQ(readFileText(target), kept);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RecordOverAReadFileTest,
                         ::testing::Values(ReadFileCase{"Config", "", "the configuration file"},
                                           ReadFileCase{"Replay", "replay_file", "the replay file"},
                                           ReadFileCase{"Log", "log_file", "the log file"},
                                           ReadFileCase{"Font", "font_file", "the font file"},
                                           ReadFileCase{"Asset", "assets_folder", "a file of the assets folder"},
                                           ReadFileCase{"WindowIcon", "window_icon", "the window icon"}),
                         caseName<ReadFileCase>);

TEST(RecordFileTest, ARecordingAtItsLargestSizeEndsWholeWithTheFrameBefore) {
    TestFiles files;
    const std::string path = files.path("run.rec");
    const std::uintmax_t max_bytes = 200;
    df::Recorder recorder(max_bytes);
    const df::Result opened = recorder.open(path, 4);
    ASSERT_TRUE(opened) << opened.reason();
    // Goes up after an accepted frame only, so when the loop stops it is both the number of the
    // refused frame and the count of those written.
    int frame = 0;
    while (recorder.recordChecksum(frame, 0x1234)) ++frame;
    EXPECT_TRUE(recorder.isFull());
    EXPECT_GT(frame, 3);
    EXPECT_LE(std::filesystem::file_size(path), max_bytes);
    df::RecordingFile recorded;
    // The recorder still exists at this point, so the end line must have reached the disk when the
    // file filled up and not first when the recorder is destroyed.
    const df::Result loaded = df::RecordingFile::load(path, recorded);
    ASSERT_TRUE(loaded) << loaded.reason();
    EXPECT_FALSE(recorded.cut_short);
    EXPECT_EQ(recorded.getFrameCount(), frame);
}

// Runs in a fresh process, whose files may grow only so far: the recording fills up mid-run.
// Returns 0 when all went as it should, or the number of the step that failed; the harness is
// gone by then, so nothing of the run is left for the leak checker.
int recordUntilTheFileIsFull(const std::string& path) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of ending the process
    // Both the soft and the hard limit are lowered, and an ordinary process cannot raise the hard
    // one again. This must therefore never run in the test process itself.
    const rlimit limit{2048, 2048};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    df::Harness harness("record_file = " + path);
    if (harness.start() != 0) return 3;
    new Walker;
    // A frame takes at least 23 bytes, so 300 of them come to 6900 or more, well past the limit of
    // 2048.
    harness.runFrames(300);
    if (harness.nextFrame() != 300) return 4;
    const std::string log = harness.logText();
    const std::string line = "Recorder: writing " + path + " failed at frame ";
    const size_t at = log.find(line);
    // The second search starts one character after the first match, so this fails both when the
    // message is missing and when it comes twice. A recorder that tried again each frame would
    // repeat it.
    if (at == std::string::npos || log.find(line, at + 1) != std::string::npos) return 5;
    // What was written stops short: no end line claims a whole recording.
    if (readFileText(path).find("\nend ") != std::string::npos) return 6;
    return 0;
}

TEST(RecordFileTest, ARecordingThatFillsItsDiskStopsWithOneLineAndTheRunGoesOn) {
    // In this style the child starts the test program anew and runs this test from its top, so it
    // has a TestFiles of its own. The pattern below leaves the folder open for that reason.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestFiles files;
    // The player is told on standard error too, with the system's reason.
    EXPECT_EXIT(std::exit(recordUntilTheFileIsFull(files.path("full.rec"))), ::testing::ExitedWithCode(0),
                "Recorder: writing [^\n]*full.rec failed at frame [0-9]+: File too large; the recording stops there");
}

// A disk full from the start: neither the recording's first line nor the log's is taken. The
// player is told of both on standard error, with the reason, and the run goes on. Standard error
// goes to a pipe here: a file would be as full as the rest.
int recordOnAFullDisk(const std::string& path) {
    int errors[2];
    // Standard error becomes the pipe's writing end. Nothing reads from the pipe until the run is
    // over, so what is said has to fit in the pipe's buffer.
    if (pipe(errors) != 0 || dup2(errors[1], STDERR_FILENO) < 0) return 2;
    std::signal(SIGXFSZ, SIG_IGN);
    // With a limit of 0 no regular file can take a single byte, while pipes are not subject to it.
    const rlimit limit{0, 0};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    {
        df::Harness harness("record_file = " + path);
        if (harness.start() != 0) return 4;
        // The header is the first thing written, so the failure shows at the opening and the
        // recorder is gone before frame 0.
        if (df::GameManager::getInstance().getRecorder() != nullptr) return 5;
        df::LogManager::getInstance().setFlush(true);
        harness.runFrames(3);
        if (harness.nextFrame() != 3) return 6;
    }
    // What is still buffered must go into the pipe before the descriptor under it is closed.
    std::fflush(stderr);
    close(STDERR_FILENO);
    // The pipe has two writing ends after the dup2, and both must be closed. As long as one is
    // open, the read below waits for more and never reports the end.
    close(errors[1]);
    std::string said;
    char buffer[4096];
    // read gives 0 at the end of the pipe and -1 on an error, and either one ends the loop.
    for (ssize_t got = 0; (got = read(errors[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<size_t>(got));
    if (countOf(said, "Recorder: cannot write " + path + ": File too large; this run is not recorded\n") != 1) return 7;
    // The count of 1 holds over several frames: the log's failure is said once and not again for
    // each line lost.
    if (countOf(said, "failed: File too large; later log lines may be lost\n") != 1) return 8;
    return 0;
}

TEST(RecordFileTest, ADiskFullFromTheStartIsSaidOnStandardErrorForTheRecordingAndTheLog) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestFiles files;
    // Standard error went into the child's own pipe, so the exit status alone carries the verdict.
    // A 7 would mean that the recorder's line was not said exactly once, an 8 the same for the
    // log's.
    EXPECT_EXIT(std::exit(recordOnAFullDisk(files.path("full.rec"))), ::testing::ExitedWithCode(0), "");
}

}  // namespace
