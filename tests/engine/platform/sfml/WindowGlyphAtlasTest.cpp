// The glyphs the window draws from: rendered at most at GlyphAtlas::MAX_CHARACTER_SIZE, scaled up
// to fill a bigger cell, and kept inside their cells either way; coloured in bands of the eight
// colours where that stays small.
#include <string>

#include <gtest/gtest.h>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>

#include "XvfbWindowTest.h"
#include "platform/sfml/FontLoader.h"
#include "platform/sfml/GlyphAtlas.h"
#include "platform/sfml/SfmlColor.h"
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

// Where the coloured bands first differ from the white texels times each band's colour, or "".
std::string firstBandFault(const df::priv::GlyphAtlas& atlas) {
    const sf::Image white = atlas.getTexture().copyToImage();
    const sf::Image bands = atlas.getOpaqueTexture().copyToImage();
    const unsigned int height = white.getSize().y;
    if (bands.getSize().x != white.getSize().x || bands.getSize().y != height * 8 ||
        atlas.getGlyphs().band_height != static_cast<float>(height))
        return "the bands are not eight of the white texture's size";
    for (int color = df::BLACK; color <= df::WHITE; ++color) {
        const sf::Color tint = df::priv::toSfmlColor(static_cast<df::Color>(color));
        for (unsigned int y = 0; y < height; ++y) {
            for (unsigned int x = 0; x < white.getSize().x; ++x) {
                const sf::Color texel = white.getPixel(x, y);
                const sf::Color want(texel.r & tint.r, texel.g & tint.g, texel.b & tint.b, 255);
                const sf::Color got = bands.getPixel(x, y + height * static_cast<unsigned int>(color));
                if (got != want)
                    return df::colorName(static_cast<df::Color>(color)) + std::string(" band, texel (") +
                           std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return "";
}

TEST_F(WindowGlyphAtlas, EachColourBandHoldsTheWhiteGlyphsTimesItsColourWhereTheyStaySmall) {
    const struct {
        const char* name;
        sf::Vector2f cell;
        bool blocks;    // drawn without a font
        bool coloured;  // whether the bands are made
    } cases[] = {
        {"the game's cells", {12.8f, 32.f}, false, true},
        {"small cells", {7.4f, 15.2f}, false, true},
        {"the game's grid on a full HD screen", {18.f, 45.f}, false, true},
        {"cells too big for the bands", {60.f, 120.f}, false, false},
        {"glyphs scaled up", {1000.f, 2000.f}, false, false},
        {"blocks", {12.8f, 32.f}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        df::priv::GlyphAtlas atlas;
        ASSERT_TRUE(c.blocks ? atlas.buildBlocks(c.cell) : atlas.build(font, c.cell));
        ASSERT_EQ(atlas.isColoured(), c.coloured);
        const sf::Vector2u bands = atlas.getOpaqueTexture().getSize();
        if (!c.coloured) {
            // The white glyphs' opaque twin alone.
            EXPECT_EQ(bands, atlas.getTexture().getSize());
            EXPECT_EQ(atlas.getGlyphs().band_height, 0.f);
            continue;
        }
        EXPECT_LE(static_cast<unsigned long>(bands.x) * bands.y, df::priv::GlyphAtlas::MAX_COLOURED_TEXELS);
        EXPECT_EQ(firstBandFault(atlas), "");
        // A colour out of range is drawn white, as SFML's colour for it is, and from no texel
        // past the bands.
        const df::priv::PlacedGlyph& at = atlas.getGlyphs().glyphFor(c.blocks ? '#' : '@');
        EXPECT_EQ(atlas.getGlyphs().inBand(at.texture, df::UNDEFINED_COLOR),
                  atlas.getGlyphs().inBand(at.texture, df::WHITE));
    }
}

}  // namespace
