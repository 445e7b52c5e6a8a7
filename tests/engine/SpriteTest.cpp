/*
 * Checks how sprite text becomes a df::Sprite, calling df::parseSprite() directly on strings,
 * without an engine or files. The text is a header of key = value lines followed by frames, each
 * opened by a line of three dashes. Good texts are compared with the fields they should fill in.
 * Bad ones run through a table and must fail with a reason that starts with the line at fault,
 * where there is one. The sprite parsed into is a new one for each text, so no result carries
 * over.
 */
#include <gtest/gtest.h>

#include <string>

#include "df/Sprite.h"

namespace {

// The first line is exactly 12 characters with its line end, and the byte order mark test skips it
// by that number: change the title and the offset there must follow. The row "wo" is three short
// of the width and must come out padded.
const char* const GOOD_SPRITE =
    "# the title\n"
    "width = 5\n"
    "height = 2\n"
    "frames = 2\n"
    "color = yellow\n"
    "slowdown = 10\n"
    "---\n"
    "hello\n"
    "wo\n"
    "---\n"
    "HELLO\n"
    "WORLD\n";

TEST(SpriteTest, AGoodFileGivesItsFramesPaddedToTheWidth) {
    df::Sprite sprite;
    const df::Result result = df::parseSprite(GOOD_SPRITE, sprite);
    ASSERT_TRUE(result) << result.reason();
    EXPECT_EQ(sprite.width, 5);
    EXPECT_EQ(sprite.height, 2);
    EXPECT_EQ(sprite.color, df::YELLOW);
    EXPECT_EQ(sprite.slowdown, 10);
    ASSERT_EQ(sprite.frames.size(), 2u);
    EXPECT_EQ(sprite.frames[0].rows, (std::vector<std::string>{"hello", "wo   "}));
    EXPECT_EQ(sprite.frames[1].rows, (std::vector<std::string>{"HELLO", "WORLD"}));
    EXPECT_EQ(sprite.frames[1].width, 5);
    EXPECT_EQ(sprite.frames[1].height, 2);
}

// Some editors start a UTF-8 file with a byte order mark, as they do a config file.
TEST(SpriteTest, AByteOrderMarkAtTheStartIsAccepted) {
    for (const std::string& first_line : {std::string("# the title\n"), std::string()}) {
        df::Sprite sprite;
        // The mark stands once before a comment and once right before the first key. Were it not
        // skipped, the second text would begin with a key other than "width".
        const df::Result result = df::parseSprite("\xEF\xBB\xBF" + first_line + (GOOD_SPRITE + 12), sprite);
        ASSERT_TRUE(result) << result.reason();
        EXPECT_EQ(sprite.width, 5);
        EXPECT_EQ(sprite.frames[1].rows, (std::vector<std::string>{"HELLO", "WORLD"}));
    }
}

TEST(SpriteTest, CommentsMayHoldAnyText) {
    df::Sprite sprite;
    // The byte 0xff cannot occur in UTF-8. The table of bad files has such bytes refused in a
    // header line and a tab refused in a frame, but in a comment both must pass.
    const df::Result result =
        df::parseSprite("# \xe2\x80\x94 by \xff\tsomeone\nwidth=1\nheight=1\nframes=1\n---\nx\n", sprite);
    EXPECT_TRUE(result) << result.reason();
}

TEST(SpriteTest, GoodVariants) {
    // Colour and slowdown are what the cases compare; left out of the header they are white and 1.
    // The rows are not looked at, so the cases about blank or short rows check that the text is
    // accepted.
    struct {
        const char* name;
        const char* text;
        df::Color color;
        int slowdown;
    } cases[] = {
        {"colour and slowdown may be left out", "width=1\nheight=1\nframes=1\n---\nx\n", df::WHITE, 1},
        {"colour by number", "width=1\nheight=1\nframes=1\ncolor=2\n---\nx\n", df::GREEN, 1},
        {"slowdown 0 holds the picture", "width=1\nheight=1\nframes=1\nslowdown=0\n---\nx\n", df::WHITE, 0},
        {"Windows line ends", "width=1\r\nheight=1\r\nframes=1\r\n---\r\nx\r\n", df::WHITE, 1},
        {"blank lines after the last frame", "width=1\nheight=1\nframes=1\n---\nx\n\n\n", df::WHITE, 1},
        {"no line end at the very end", "width=1\nheight=1\nframes=1\n---\nx", df::WHITE, 1},
        {"an empty row is all spaces", "width=2\nheight=2\nframes=1\n---\n\nab\n", df::WHITE, 1},
        {"the widest sprite", "width=1000\nheight=1\nframes=1\n---\nx\n", df::WHITE, 1},
    };
    for (const auto& c : cases) {
        df::Sprite sprite;
        const df::Result result = df::parseSprite(c.text, sprite);
        EXPECT_TRUE(result) << c.name << ": " << result.reason();
        EXPECT_EQ(sprite.color, c.color) << c.name;
        EXPECT_EQ(sprite.slowdown, c.slowdown) << c.name;
    }
}

struct BadCase {
    const char* name;
    // A std::string and not a const char*, because one case holds a NUL byte, at which a C string
    // would end.
    std::string text;
    int line;  // 0: the fault is in no one line
    const char* error_contains;
};

// Lines and columns count from 1. When the text ends too soon, the line is the one after the last:
// "frame cut short" has six lines and is reported at 7. Columns count bytes: "color=gr" takes
// eight, which puts the bad byte at column 9. A missing key belongs to no line, hence 0.
const BadCase BAD_CASES[] = {
    {"line longer than the width", "width=3\nheight=1\nframes=1\n---\nabcd\n", 5, "longer than width 3"},
    {"missing frame", "width=1\nheight=1\nframes=2\n---\nx\n", 6, "missing frame 2 of 2"},
    {"frame cut short", "width=1\nheight=3\nframes=1\n---\nx\ny\n", 7, "only 2 of 3 lines"},
    {"extra frame", "width=1\nheight=1\nframes=1\n---\nx\n---\ny\n", 6, "extra frame"},
    {"text after the last frame", "width=1\nheight=1\nframes=1\n---\nx\nzz\n", 6, "after the last frame"},
    {"no frame mark", "width=1\nheight=1\nframes=1\n", 4, "missing frame 1 of 1"},
    {"bad width", "width=wide\nheight=1\nframes=1\n---\nx\n", 1, "bad width"},
    {"zero height", "width=1\nheight=0\nframes=1\n---\n", 2, "bad height"},
    {"negative frames", "width=1\nheight=1\nframes=-2\n---\nx\n", 3, "bad frames"},
    {"bad colour", "width=1\nheight=1\nframes=1\ncolor=pink\n---\nx\n", 4, "bad color"},
    {"negative slowdown", "width=1\nheight=1\nframes=1\nslowdown=-1\n---\nx\n", 4, "bad slowdown"},
    {"unknown header key", "width=1\nheight=1\nframes=1\nspeed=3\n---\nx\n", 4, "unknown header key 'speed'"},
    {"header line without value", "width=1\nheight\nframes=1\n---\nx\n", 2, "key = value"},
    {"key given twice", "width=1\nwidth=2\nheight=1\nframes=1\n---\nx\n", 2, "twice"},
    {"no width", "height=1\nframes=1\n---\nx\n", 0, "no width"},
    {"no frames", "width=1\nheight=1\n---\nx\n", 0, "no frames"},
    {"empty file", "", 0, "no width"},
    // Found by the sprite fuzzer: padding each row to a width of two billion ran out of memory.
    {"width past any window", "width=2000000000\nheight=1\nframes=1\n---\nx\n", 1, "bad width"},
    {"height past any window", "width=1\nheight=1001\nframes=1\n---\nx\n", 2, "bad height"},
    // A cell shows one character: these would draw as blanks and shift the rest of the row.
    {"a tab in a frame", "width=4\nheight=1\nframes=1\n---\na\tb\n", 5,
     "byte 0x09 at column 2 is not a printable ASCII character"},
    {"a UTF-8 character in a frame", "width=4\nheight=1\nframes=1\n---\nd\xc3\xa9\n", 5,
     "byte 0xc3 at column 2 is not a printable ASCII character"},
    {"a control byte in a frame", "width=4\nheight=1\nframes=1\n---\n\x1b[1m\n", 5,
     "byte 0x1b at column 1 is not a printable ASCII character"},
    {"a NUL byte in a frame", std::string("width=4\nheight=1\nframes=1\n---\na\0b\n", 34), 5, "byte 0x00 at column 2"},
    {"a header line that is not UTF-8", "width=1\nheight=1\nframes=1\ncolor=gr\xfcn\n---\nx\n", 4,
     "byte 0xfc at column 9 is not UTF-8"},
};

TEST(SpriteTest, BadFilesFailNamingTheLineAndTheFault) {
    for (const BadCase& c : BAD_CASES) {
        df::Sprite sprite;
        const df::Result result = df::parseSprite(c.text, sprite);
        EXPECT_FALSE(result) << c.name;
        const std::string& reason = result.reason();
        if (c.line > 0) {
            // rfind() with position 0 can match at the start and nowhere else, so a result of 0
            // means the reason begins with this line number. In the other branch npos means it
            // does not begin with a line at all.
            EXPECT_EQ(reason.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << c.name << ": " << reason;
        } else {
            EXPECT_EQ(reason.rfind("line ", 0), std::string::npos) << c.name << ": " << reason;
        }
        EXPECT_NE(reason.find(c.error_contains), std::string::npos) << c.name << ": " << reason;
    }
}

}  // namespace
