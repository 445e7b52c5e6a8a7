// The window's icon file: a picture is taken, anything else is refused with its reason, bounded in
// bytes and in pixels before the X server sees a pixel of it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <SFML/Graphics/Image.hpp>

#include "platform/sfml/WindowIcon.h"

namespace {

namespace fs = std::filesystem;

// A fixture whose folder exists only for the length of one test: SetUp makes it, picture() and the
// tests fill it, TearDown removes it with all it holds. The process id in its name keeps two runs
// at the same time out of each other's files.
class WindowIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("df-window-icon-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        // With an error code passed in, a removal that fails does not throw out of the teardown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::string picture(const std::string& name, unsigned int width, unsigned int height) const {
        sf::Image image;
        image.create(width, height, sf::Color::Magenta);
        const std::string file = (folder / name).string();
        // An EXPECT, since GoogleTest's ASSERT macros return nothing and cannot stand in a
        // function that returns a string.
        EXPECT_TRUE(image.saveToFile(file));
        return file;
    }
    fs::path folder;
};

TEST_F(WindowIconTest, APictureIsTakenAsItIs) {
    sf::Image icon;
    std::string why;
    ASSERT_TRUE(df::priv::loadWindowIcon(picture("icon.png", 64, 64), icon, why)) << why;
    EXPECT_EQ(icon.getSize(), sf::Vector2u(64, 64));
    EXPECT_EQ(icon.getPixel(10, 10), sf::Color::Magenta);
    // The largest side still taken; the 513 pixels refused in the next test hold the limit from
    // the other side.
    ASSERT_TRUE(df::priv::loadWindowIcon(picture("largest.png", 512, 512), icon, why)) << why;
}

TEST_F(WindowIconTest, WhatIsNoUsableIconIsRefusedWithItsReason) {
    std::ofstream(folder / "text.png") << "no picture here\n";
    const std::string huge = (folder / "huge.png").string();
    std::ofstream(huge).close();
    // One byte over the limit, 4194304 + 1 = 4194305. The file holds only zeros and so is no
    // picture either: the reason expected below shows that the size is judged first.
    fs::resize_file(huge, df::priv::MAX_WINDOW_ICON_BYTES + 1);  // sparse: no disk taken
    fs::create_directory(folder / "folder.png");
    struct Case {
        std::string file;
        std::string why;
    };
    const Case cases[] = {
        {(folder / "absent.png").string(), "there is no such file"},
        {(folder / "folder.png").string(), "there is no such file"},
        {(folder / "text.png").string(), "it is no picture"},
        {huge, "it is 4194305 bytes, more than the 4194304 an icon may be"},
        {picture("wide.png", 513, 16), "it is 513 x 16 pixels, more than the 512 a side an icon may have"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by the case before cannot pass for this one's.
        sf::Image icon;
        std::string why;
        EXPECT_FALSE(df::priv::loadWindowIcon(c.file, icon, why)) << c.file;
        EXPECT_EQ(why, c.why) << c.file;
    }
}

}  // namespace
