/*
 * Checks how recordings are read from text and from disk, and how they are written back line by
 * line. The usual path is a string through parseText into a RecordingFile, then a look at its
 * fields or at the reason of the failed Result. Two tables hold the damaged input. One lists texts
 * that must be refused with the file's name and a line number; the other lists texts that stop too
 * early and must still give up their whole frames. The tests of load use real files, because there
 * the kind and size of the file matter as well as its text.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "df/RecordingFile.h"
#include "support/NamedCases.h"

namespace {

using df::RecordingFile;
using df::WindowEvent;
using Kind = df::WindowEvent::Kind;

const std::string HEADER = "df-recording version 1 seed 42\n";

df::Result parseText(const std::string& text, RecordingFile& out) { return RecordingFile::parse(text, "run.rec", out); }

TEST(RecordingFileTest, ReadsTheSeedEventsAndChecksumsOfEachFrame) {
    // Frame 0 has no events and still has its checksum line. Within a frame the events come first
    // and the "sum" line closes it, and "end 3" counts the frames 0, 1 and 2.
    const std::string text = HEADER +
                             "0 sum 0000000000000001\n"
                             "1 press P\n"
                             "1 release P\n"
                             "1 focus-lost\n"
                             "1 sum ffffffffffffffff\n"
                             "2 focus-gained\n"
                             "2 press LeftArrow\n"
                             "2 close\n"
                             "2 sum 0123456789abcdef\n"
                             "end 3\n";
    RecordingFile recording;
    const df::Result parsed = parseText(text, recording);
    ASSERT_TRUE(parsed) << parsed.reason();
    EXPECT_EQ(recording.seed, 42u);
    // The three values cover a small number, all 64 bits set, and a leading zero digit that toText
    // has to write again for the texts to match.
    EXPECT_EQ(recording.checksums, (std::vector<std::uint64_t>{1, 0xffffffffffffffffULL, 0x0123456789abcdefULL}));
    struct Expected {
        int frame;
        Kind kind;
        df::Keyboard::Key key;
    };
    // The order is that of the text, also within a frame. Events without a key, such as focus-lost
    // and close, must carry UNDEFINED_KEY.
    const std::vector<Expected> expected = {
        {1, Kind::KeyPressed, df::Keyboard::P},
        {1, Kind::KeyReleased, df::Keyboard::P},
        {1, Kind::FocusLost, df::Keyboard::UNDEFINED_KEY},
        {2, Kind::FocusGained, df::Keyboard::UNDEFINED_KEY},
        {2, Kind::KeyPressed, df::Keyboard::LEFTARROW},
        {2, Kind::Closed, df::Keyboard::UNDEFINED_KEY},
    };
    // Stops the test on a wrong count, since the loop indexes both vectors by the size of the
    // expected one.
    ASSERT_EQ(recording.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recording.events[i].frame, expected[i].frame);
        EXPECT_EQ(recording.events[i].event.kind, expected[i].kind);
        EXPECT_EQ(recording.events[i].event.key, expected[i].key);
    }
    // Written back, the recording is the same text.
    EXPECT_EQ(recording.toText(), text);
}

TEST(RecordingFileTest, ARecordingOfNoFramesIsJustTheHeaderAndTheEnd) {
    RecordingFile recording;
    // "end 0" is a complete recording, not a cut one: the count agrees with the frames read, which
    // are none.
    const df::Result parsed = parseText(HEADER + "end 0\n", recording);
    ASSERT_TRUE(parsed) << parsed.reason();
    EXPECT_EQ(recording.getFrameCount(), 0);
    EXPECT_TRUE(recording.events.empty());
}

TEST(RecordingFileTest, EveryKeyIsWrittenUnderANameThatReadsBackAsTheSameKey) {
    // Goes by code from 0 up to KEY_COUNT, so a key added inside that range is covered here
    // without a new line of test.
    for (int code = 0; code < df::Keyboard::KEY_COUNT; ++code) {
        const auto key = static_cast<df::Keyboard::Key>(code);
        SCOPED_TRACE(df::Keyboard::keyName(key));
        // The pieces are joined without separators because each writer ends its own line. The
        // result is one whole frame: a release in frame 0, its checksum, and an end that counts 1.
        const std::string text = HEADER + RecordingFile::eventLine(0, WindowEvent{Kind::KeyReleased, key}) +
                                 RecordingFile::checksumLine(0, 7) + RecordingFile::endLine(1);
        RecordingFile recording;
        const df::Result parsed = parseText(text, recording);
        ASSERT_TRUE(parsed) << parsed.reason();
        ASSERT_EQ(recording.events.size(), 1u);
        EXPECT_EQ(recording.events[0].event.key, key);
    }
}

TEST(RecordingFileTest, LinesAreWrittenInTheirOneCanonicalForm) {
    // 4294967295 is the largest seed of 32 bits. The next number up is refused as a bad seed in
    // MALFORMED_CASES.
    EXPECT_EQ(RecordingFile::headerLine(4294967295u), "df-recording version 1 seed 4294967295\n");
    EXPECT_EQ(RecordingFile::eventLine(12, WindowEvent{Kind::KeyPressed, df::Keyboard::RIGHTARROW}),
              "12 press RightArrow\n");
    EXPECT_EQ(RecordingFile::eventLine(3, WindowEvent{Kind::FocusLost, df::Keyboard::UNDEFINED_KEY}), "3 focus-lost\n");
    // A checksum is padded to 16 lowercase digits: the three digits of abc get thirteen zeros in
    // front. The reader refuses shorter or upper-case forms, so a writer that dropped the padding
    // would make files that cannot be read back.
    EXPECT_EQ(RecordingFile::checksumLine(5, 0xabcULL), "5 sum 0000000000000abc\n");
    EXPECT_EQ(RecordingFile::endLine(6), "end 6\n");
}

TEST(RecordingFileTest, ARecordingOfAnotherFormatVersionIsRefusedWithOneClearLine) {
    for (const std::string version : {"0", "2", "17"}) {
        SCOPED_TRACE(version);
        RecordingFile recording;
        // The rest of the text is well formed, so the version alone can be the ground for refusal.
        // The reason then names the file without a line number, unlike the faults in
        // MALFORMED_CASES.
        const std::string text = "df-recording version " + version + " seed 1\n0 sum 0000000000000000\nend 1\n";
        const df::Result parsed = parseText(text, recording);
        EXPECT_FALSE(parsed);
        EXPECT_EQ(parsed.reason(),
                  "run.rec is a recording of format version " + version + "; this engine plays version 1 only");
    }
}

struct MalformedCase {
    const char* name;
    std::string text;
    int line;
    const char* reason;
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(MalformedCase)

class MalformedRecordingTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedRecordingTest, NamesTheFileTheLineAndTheReason) {
    const MalformedCase& c = GetParam();
    RecordingFile recording;
    const df::Result parsed = parseText(c.text, recording);
    EXPECT_FALSE(parsed);
    const std::string& reason = parsed.reason();
    const std::string where = "run.rec line " + std::to_string(c.line) + ": ";
    EXPECT_EQ(reason.rfind(where, 0), 0u) << reason;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    // The reason may quote pieces of the bad text, and it has to fit on one line of the log
    // whatever that text holds.
    EXPECT_EQ(reason.find('\n'), std::string::npos) << "one line only";
}

const MalformedCase MALFORMED_CASES[] = {
    {"EmptyFile", "", 1, "no 'df-recording' header"},
    {"NotARecording", "hello\n", 1, "not a recording"},
    {"HeaderWithoutSeed", "df-recording version 1\nend 0\n", 1, "not a recording"},
    {"HeaderVersionNotANumber", "df-recording version one seed 1\nend 0\n", 1, "not a recording"},
    {"NegativeSeed", "df-recording version 1 seed -4\nend 0\n", 1, "bad seed '-4'"},
    {"SeedTooLarge", "df-recording version 1 seed 4294967296\nend 0\n", 1, "bad seed"},
    {"BlankLine", HEADER + "\nend 0\n", 2, "blank line"},
    {"FrameNotANumber", HEADER + "x sum 0000000000000000\nend 1\n", 2, "bad frame number 'x'"},
    {"NegativeFrame", HEADER + "-1 press P\nend 0\n", 2, "bad frame number"},
    {"HugeFrame", HEADER + "99999999999999999999 press P\nend 0\n", 2, "bad frame number"},
    {"FrameSkipped", HEADER + "0 sum 0000000000000000\n2 sum 0000000000000000\nend 2\n", 3,
     "frame 2 out of order; frame 1 expected"},
    {"FrameRepeated", HEADER + "0 sum 0000000000000000\n0 press P\nend 1\n", 3, "frame 0 out of order"},
    {"OnlyAFrameNumber", HEADER + "0\nend 0\n", 2, "nothing after the frame number"},
    {"UnknownRecord", HEADER + "0 jump\nend 0\n", 2, "unknown record 'jump'"},
    {"UnknownKey", HEADER + "0 press Banana\nend 0\n", 2, "unknown key 'Banana'"},
    {"UndefinedKey", HEADER + "0 release Undefined\nend 0\n", 2, "unknown key 'Undefined'"},
    {"PressWithoutKey", HEADER + "0 press\nend 0\n", 2, "'press' takes one key name"},
    {"CloseWithKey", HEADER + "0 close Q\nend 0\n", 2, "'close' takes nothing more"},
    {"ChecksumTooShort", HEADER + "0 sum abc\nend 1\n", 2, "bad checksum 'abc'"},
    {"ChecksumUpperCase", HEADER + "0 sum 00000000000000AB\nend 1\n", 2, "bad checksum"},
    {"ChecksumNotHex", HEADER + "0 sum 000000000000000g\nend 1\n", 2, "bad checksum"},
    {"ChecksumMissing", HEADER + "0 sum\nend 1\n", 2, "'sum' takes one checksum"},
    {"EndCountsWrong", HEADER + "0 sum 0000000000000000\nend 2\n", 3, "'end 2' but 1 frames were recorded"},
    {"EndAfterAnUnfinishedFrame", HEADER + "0 sum 0000000000000000\n1 press End\n1 close\nend 1\n", 5,
     "'end 1' after the events of frame 1, which has no 'sum' line"},
    {"EndWithoutCount", HEADER + "end\n", 2, "'end' takes the number of frames"},
    {"LineAfterEnd", HEADER + "end 0\n0 sum 0000000000000000\n", 3, "a line after the 'end' line"},
    {"NonUtf8Bytes", HEADER + "0 press \xff\xfe\nend 0\n", 2, "unknown key"},
    {"NulByte", HEADER + "0 sum 00000000" + '\0' + "0000000\nend 1\n", 2, "bad checksum"},
    {"NulInFrameNumber", HEADER + "0" + '\0' + "junk sum 0000000000000000\nend 1\n", 2, "bad frame number"},
    {"EndlessLine", HEADER + "0 sum 0000000000000000\n" + std::string(100000, '7') + "\nend 1\n", 3,
     "longer than the 200 bytes a record may take"},
    // A whole line is no cut: a bad one before the end of the file is a fault of the file.
    {"BadChecksumThenCut", HEADER + "0 sum 00000000\n1 sum 0000000000000000\n", 2, "bad checksum"},
    {"HalfAHeader", "df-recording version 1 se", 1, "the file ends inside its first line"},
    {"LineAfterEndUnterminated", HEADER + "end 0\n0 sum", 3, "a line after the 'end' line"},
};

// The names in the table become part of the test names, so gtest needs them unique within the
// table and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, MalformedRecordingTest, ::testing::ValuesIn(MALFORMED_CASES), caseName<MalformedCase>);

struct CutCase {
    const char* name;
    std::string text;
    int frames;  // the whole frames kept
    // Counts the events of the kept frames alone; those read for the unfinished frame are not in
    // it.
    size_t events;
};

DELVIX_CASE_PRINTS_AS_ITS_NAME(CutCase)

class CutRecordingTest : public ::testing::TestWithParam<CutCase> {};

// The game killed, the power cut or the disk full: the file stops anywhere, and what it holds up
// to its last whole frame is a recording.
TEST_P(CutRecordingTest, KeepsTheWholeFramesBeforeTheCut) {
    const CutCase& c = GetParam();
    RecordingFile recording;
    const df::Result parsed = parseText(c.text, recording);
    ASSERT_TRUE(parsed) << parsed.reason();
    // A cut is no failure: parse succeeds and this flag is what tells the caller that the
    // recording is incomplete.
    EXPECT_TRUE(recording.cut_short);
    EXPECT_EQ(recording.seed, 42u);
    EXPECT_EQ(recording.getFrameCount(), c.frames);
    EXPECT_EQ(recording.events.size(), c.events);
    // Events of the frame that lost its checksum must be dropped with it. With 2 frames kept, the
    // frames are 0 and 1, and an event of frame 2 would belong to no frame.
    for (const RecordingFile::Event& event : recording.events) EXPECT_LT(event.frame, c.frames);
    // Written back it is cut as well, and reads back the same.
    EXPECT_EQ(recording.toText().find("end "), std::string::npos) << recording.toText();
    RecordingFile again;
    // Without an "end" line the written text is itself a cut recording that stops after a whole
    // frame, so reading it again must lose nothing more.
    ASSERT_TRUE(parseText(recording.toText(), again));
    EXPECT_EQ(again.checksums, recording.checksums);
    EXPECT_EQ(again.events.size(), recording.events.size());
}

// Holds frames 0 and 1 and a single event, hence the 2 and 1 that the cases built on it expect.
const std::string TWO_FRAMES = HEADER + "0 sum 0000000000000001\n1 press P\n1 sum 0000000000000002\n";

// In InAFramesEvents both lines of frame 2 are whole, but no "sum" closes the frame, so its two
// events go and 2 frames with 1 event remain. In JustBeforeTheEndLinesEnd the missing newline
// alone makes the recording a cut one, though the count 2 is right.
const CutCase CUT_CASES[] = {
    {"HeaderOnly", HEADER, 0, 0},
    {"NoEndLine", TWO_FRAMES, 2, 1},
    {"InAFramesEvents", TWO_FRAMES + "2 press Q\n2 release Q\n", 2, 1},
    {"InsideAChecksum", TWO_FRAMES + "2 sum 00000000", 2, 1},
    {"InsideAKeyName", TWO_FRAMES + "2 press LeftArr", 2, 1},
    {"InsideAFrameNumber", TWO_FRAMES + "2", 2, 1},
    // A line that happens to read well without its end is still the cut: it may be half a longer one.
    {"BeforeALineEnd", TWO_FRAMES + "2 sum 0000000000000003", 2, 1},
    {"InsideTheEndLine", TWO_FRAMES + "end", 2, 1},
    {"JustBeforeTheEndLinesEnd", TWO_FRAMES + "end 2", 2, 1},
    {"AfterHalfAByte", TWO_FRAMES + "\xe2", 2, 1},
};

INSTANTIATE_TEST_SUITE_P(Cuts, CutRecordingTest, ::testing::ValuesIn(CUT_CASES), caseName<CutCase>);

TEST(RecordingFileTest, AWholeRecordingIsNotCutShort) {
    RecordingFile recording;
    // The same frames as the NoEndLine case, so the finished "end 2" line is the one thing that
    // clears the flag.
    ASSERT_TRUE(parseText(TWO_FRAMES + "end 2\n", recording));
    EXPECT_FALSE(recording.cut_short);
    EXPECT_EQ(recording.getFrameCount(), 2);
}

TEST(RecordingFileTest, AFileThatCannotBeReadIsNamed) {
    TestFiles files;
    // A directory opens as a stream that reads nothing; it is not an empty recording. A FIFO would
    // be read for as long as someone writes to it.
    const std::string fifo = files.path("run.fifo");
    // Nobody ever opens the other end of this FIFO. An ordinary open for reading would block on it
    // and hang the test, so the kind of file has to be found out first.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {"/nonexistent/run.rec", "No such file or directory"},
        {files.path(""), "not a regular file"},
        {fifo, "not a regular file"},
    };
    for (const auto& c : cases) {
        RecordingFile recording;
        const df::Result loaded = RecordingFile::load(c.path, recording);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(loaded.reason(), "cannot read " + c.path + ": " + c.why);
    }
}

// Sparse files take no disk, yet read whole they would take their size in memory and more.
TEST(RecordingFileTest, AHugeFileIsRefusedUnreadAndAnEndlessLineStopsTheRead) {
    TestFiles files;
    const std::string path = files.write("huge.rec", HEADER);
    // Growing the file adds zero bytes after the header. At one byte over the limit the size alone
    // must refuse it, and the reason names no line.
    std::filesystem::resize_file(path, RecordingFile::MAX_BYTES + 1);
    RecordingFile recording;
    const df::Result huge = RecordingFile::load(path, recording);
    EXPECT_FALSE(huge);
    EXPECT_EQ(huge.reason(), path + " is 268435457 bytes, more than the 268435456 a recording may hold");

    std::filesystem::resize_file(path, RecordingFile::MAX_BYTES);
    const df::Result endless = RecordingFile::load(path, recording);
    EXPECT_FALSE(endless);
    EXPECT_EQ(endless.reason(), path + " line 2: longer than the 200 bytes a record may take");
}

TEST(RecordingFileTest, LoadsAFileFromDisk) {
    TestFiles files;
    const std::string path = files.write("disk.rec", HEADER + "0 press Q\n0 sum 00000000000000ff\nend 1\n");
    RecordingFile recording;
    const df::Result loaded = RecordingFile::load(path, recording);
    ASSERT_TRUE(loaded) << loaded.reason();
    // The braces make a vector of one element with the value 255; round brackets would make 255
    // zeros.
    EXPECT_EQ(recording.checksums, std::vector<std::uint64_t>{0xff});
    ASSERT_EQ(recording.events.size(), 1u);
    EXPECT_EQ(recording.events[0].event.key, df::Keyboard::Q);
}

}  // namespace
