// The glyphs the window draws from: rendered at most at GlyphAtlas::MAX_CHARACTER_SIZE, scaled up
// to fill a bigger cell, and kept inside their cells either way.
#include <gtest/gtest.h>

#include <SFML/Graphics/Font.hpp>

#include "XvfbWindowTest.h"
#include "platform/sfml/FontLoader.h"
#include "platform/sfml/GlyphAtlas.h"
#include "platform/sfml/WindowBackend.h"

namespace {

class WindowGlyphAtlas : public XvfbWindowTest {
protected:
    void SetUp() override {
        startOnXvfb("delvix-glyph-atlas-");
        if (!started()) return;
        // The atlas's textures live in the window's GL context, as they do in the game.
        config.display = "window";
        config.window_title = "delvix glyph atlas";
        window = df::priv::makeWindowBackend();
        ASSERT_EQ(window->open(config), 0) << logText();
        ASSERT_TRUE(df::priv::loadCellFont(font, "no-such-font.ttf")) << logText();
    }
    sf::Font font;
};

TEST_F(WindowGlyphAtlas, CellsBiggerThanTheLargestSizeShowItsGlyphsScaledInsideThem) {
    const struct {
        sf::Vector2f cell;
        bool scaled;
    } cases[] = {{{12.8f, 32.f}, false}, {{1000.f, 2000.f}, true}, {{8192.f, 8192.f}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cell.x) + " x " + std::to_string(c.cell.y));
        df::priv::GlyphAtlas atlas;
        ASSERT_TRUE(atlas.build(font, c.cell));
        EXPECT_LE(atlas.getCharacterSize(), df::priv::GlyphAtlas::MAX_CHARACTER_SIZE);
        // A few megabytes of texture, whatever the cell.
        const sf::Vector2u texture = atlas.getTexture().getSize();
        EXPECT_LE(static_cast<unsigned long>(texture.x) * texture.y, 4096ul * 4096ul);
        const df::priv::PlacedGlyph& w = atlas.getGlyphs().glyphs['W'];
        ASSERT_TRUE(w.visible);
        EXPECT_LE(w.offset.x + w.size.x, c.cell.x + 0.5f);
        EXPECT_LE(w.offset.y + w.size.y, c.cell.y + 0.5f);
        EXPECT_GE(w.offset.x, 0.f);
        EXPECT_GE(w.offset.y, 0.f);
        if (c.scaled) {
            EXPECT_EQ(atlas.getCharacterSize(), df::priv::GlyphAtlas::MAX_CHARACTER_SIZE);
            // The glyph fills most of its cell's width, as a glyph rendered at full size would.
            EXPECT_GT(w.size.x, 0.5f * c.cell.x);
        } else {
            EXPECT_EQ(w.size.x, w.texture.width) << "texels map one to one onto pixels";
        }
    }
}

}  // namespace
