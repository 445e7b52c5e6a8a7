// The real window with no font to draw with: the game still plays, each character a block of its
// colour. Also a window too small for any glyph. Each test starts on the shared Xvfb; without
// Xvfb installed they are skipped.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <SFML/Graphics/Image.hpp>

#include "XvfbWindowTest.h"
#include "platform/sfml/SfmlWindowBackend.h"

namespace {

namespace fs = std::filesystem;
using Kind = df::WindowEvent::Kind;

const char* const TITLE = "Delvix window without a font";

class WindowWithoutFont : public XvfbWindowTest {
protected:
    void SetUp() override {
        startOnXvfb("delvix-nofont-");
        if (!started()) return;
        config.window_title = TITLE;
        config.font_file = (directory / "no-font.ttf").string();
        // Neither the game's font nor the system's: there is no font at all.
        window = std::make_unique<df::priv::SfmlWindowBackend>((directory / "no-fallback.ttf").string());
    }

    /// Polls the window until an event of `kind` arrives (or ten seconds pass).
    bool pollFor(Kind kind) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < give_up) {
            std::vector<df::WindowEvent> events;
            window->pollEvents(0, events);
            for (const df::WindowEvent& event : events)
                if (event.kind == kind) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
};

TEST_F(WindowWithoutFont, EveryCharacterIsABlockOfItsColourAndTheWindowPlaysOn) {
    ASSERT_EQ(window->open(config), 0) << logText();
    EXPECT_EQ(logLinesWith("could not be loaded, nor"), 1) << logText();
    EXPECT_EQ(logLinesWith("characters are drawn as blocks of their colour"), 1) << logText();
    ASSERT_EQ(focusWindow(TITLE), 0) << "the window never appeared";
    ASSERT_TRUE(pollFor(Kind::FocusGained));

    // Cells of 12.8 x 32 pixels: the player, a coin beside it, a wall, and a blank that hides a
    // draw under it.
    const std::vector<df::DrawnCell> frame = {{{5.f, 2.f}, 'p', df::MAGENTA},
                                              {{6.f, 2.f}, 'c', df::YELLOW},
                                              {{1.f, 1.f}, '#', df::WHITE},
                                              {{9.f, 9.f}, '#', df::WHITE},
                                              {{9.f, 9.f}, ' ', df::WHITE}};
    window->present(frame, df::BLACK);
    ASSERT_EQ(runXdotool("key F12"), 0);
    ASSERT_TRUE(pollFor(Kind::KeyReleased));
    window->present(frame, df::BLACK);  // the frame after F12 is the one saved
    ASSERT_TRUE(waitForScreenshot("screenshot-001")) << logText();
    sf::Image picture;
    ASSERT_TRUE(picture.loadFromFile((directory / "screenshot-001.png").string())) << logText();
    ASSERT_EQ(picture.getSize(), sf::Vector2u(1024, 768));

    auto centreOf = [&picture](float column, float row) {
        return picture.getPixel(static_cast<unsigned>((column + 0.5f) * 12.8f),
                                static_cast<unsigned>((row + 0.5f) * 32.f));
    };
    EXPECT_EQ(centreOf(5, 2), sf::Color::Magenta);
    EXPECT_EQ(centreOf(6, 2), sf::Color::Yellow);
    EXPECT_EQ(centreOf(1, 1), sf::Color::White);
    EXPECT_EQ(centreOf(9, 9), sf::Color::Black);
    EXPECT_EQ(centreOf(30, 20), sf::Color::Black);
    // Neighbouring blocks stay apart: the pixel column between the player and the coin is dark.
    EXPECT_EQ(picture.getPixel(76, 80), sf::Color::Black);
}

TEST_F(WindowWithoutFont, AWindowTooSmallForAnyGlyphOpensWithOneWarning) {
    // Back to the system's font, if there is one: the cells, not the font, are the trouble here.
    window = std::make_unique<df::priv::SfmlWindowBackend>();
    config.font_file = df::priv::FALLBACK_FONT_PATH;
    config.window_width = 40;
    config.window_height = 12;
    ASSERT_EQ(window->open(config), 0) << logText();
    window->present({{{5.f, 2.f}, 'p', df::MAGENTA}}, df::BLACK);
    std::vector<df::WindowEvent> events;
    window->pollEvents(0, events);
    const int expected = fs::exists(df::priv::FALLBACK_FONT_PATH) ? 1 : 0;
    EXPECT_EQ(logLinesWith("No font size fits cells of 0.5 x 0.5 pixels"), expected) << logText();
}

}  // namespace
