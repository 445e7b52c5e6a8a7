// On black, with every glyph inside its cell, the window draws its quads from the atlas's opaque
// texels without blending, coloured in the atlas where it fits. Under a virtual X server: random
// frames (fractional places, overlaps, every colour) drawn that way, and blended over any
// background from quads placed in the coloured bands, are, in every channel of every pixel, what
// blending the white glyphs times their colour gives, with sharp glyphs and with scaled, filtered
// ones.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include "DriverMemoryNotCounted.h"
#include "RandomFrames.h"
#include "XvfbWindowTest.h"
#include "platform/sfml/CellBatch.h"
#include "platform/sfml/CellLayout.h"
#include "platform/sfml/CellQuadsDrawing.h"
#include "platform/sfml/FontLoader.h"
#include "platform/sfml/GlyphAtlas.h"
#include "platform/sfml/SfmlColor.h"
#include "platform/sfml/WindowBackend.h"

namespace {

constexpr int FRAMES = 60;

class WindowOpaqueGlyphs : public XvfbWindowTest {
protected:
    void SetUp() override {
        startOnXvfb("delvix-opaque-glyphs-");
        if (!started()) return;
        ASSERT_TRUE(df::priv::loadCellFont(font, "no-such-font.ttf")) << logText();
    }

    // The batch drawn over `background` into `target` as the window draws it, opaque or blended.
    static sf::Image draw(sf::RenderTexture& target, const df::priv::CellBatch& batch,
                          const df::priv::GlyphAtlas& atlas, df::Color background, bool opaque) {
        target.clear(df::priv::toSfmlColor(background));
        const std::vector<sf::Vertex>& vertices = batch.getVertices();
        df::priv::drawCellQuads(target, vertices.data(), vertices.size(), atlas, opaque);
        target.display();
        return target.getTexture().copyToImage();
    }

    sf::Font font;
};

// Where two pictures first differ, or "" when every channel of every pixel agrees.
std::string firstDifference(const sf::Image& got, const sf::Image& want) {
    for (unsigned int y = 0; y < want.getSize().y; ++y) {
        for (unsigned int x = 0; x < want.getSize().x; ++x) {
            const sf::Color a = got.getPixel(x, y);
            const sf::Color b = want.getPixel(x, y);
            if (a == b) continue;
            return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(a.r) + "," +
                   std::to_string(a.g) + "," + std::to_string(a.b) + "," + std::to_string(a.a) + ", not " +
                   std::to_string(b.r) + "," + std::to_string(b.g) + "," + std::to_string(b.b) + "," +
                   std::to_string(b.a);
        }
    }
    return "";
}

TEST_F(WindowOpaqueGlyphs, OnBlackTheOpaqueTexelsUnblendedGiveTheBlendedPicture) {
    const struct {
        const char* name;
        df::priv::CellLayout layout;
        sf::Vector2u target;
        float spread;   // the random places, 80 x 24 cells, shrunk to fit the picture
        bool coloured;  // whether the atlas holds its glyphs in every colour
    } cases[] = {
        {"7.4 x 15.2 pixels, edges fractional", {{0.f, 0.f}, {7.4f, 15.2f}}, {592, 365}, 1.f, true},
        {"12.8 x 32 pixels, the game's own", {{4.f, 2.f}, {12.8f, 32.f}}, {1032, 772}, 1.f, true},
        {"200.4 x 400.6 pixels, glyphs scaled and filtered", {{0.f, 0.f}, {200.4f, 400.6f}}, {1000, 800}, 0.06f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DriverMemoryNotCounted not_counted;
        df::priv::GlyphAtlas atlas;
        ASSERT_TRUE(atlas.build(font, c.layout.cell_size));
        EXPECT_EQ(atlas.isColoured(), c.coloured);
        // The picture to match: the white glyphs, blended, times each quad's colour.
        df::priv::GlyphSet white_glyphs = atlas.getGlyphs();
        white_glyphs.band_height = 0.f;
        sf::RenderTexture target;
        ASSERT_TRUE(target.create(c.target.x, c.target.y));
        FrameMaker maker(20261231);
        df::priv::CellBatch batch;
        df::priv::CellBatch white_batch;
        int compared = 0;
        for (int count = 0; count < FRAMES; ++count) {
            std::vector<df::DrawnCell> frame = maker.anyFrame();
            for (df::DrawnCell& cell : frame)
                cell.position = {cell.position.getX() * c.spread, cell.position.getY() * c.spread};
            // Over black, as the game draws, and now and then over another background too.
            std::vector<df::Color> backgrounds = {df::BLACK};
            if (count % 4 == 3) backgrounds.push_back(static_cast<df::Color>(df::RED + maker.pick(7)));
            for (const df::Color background : backgrounds) {
                batch.build(frame, background, c.layout, atlas.getGlyphs());
                white_batch.build(frame, background, c.layout, white_glyphs);
                const sf::Image want = draw(target, white_batch, atlas, background, false);
                std::string fault = firstDifference(draw(target, batch, atlas, background, false), want);
                ASSERT_TRUE(fault.empty()) << "frame " << count << " over " << background << ", blended: " << fault;
                if (background != df::BLACK || !batch.glyphsStayInTheirCells()) continue;
                ++compared;
                fault = firstDifference(draw(target, batch, atlas, background, true), want);
                ASSERT_TRUE(fault.empty()) << "frame " << count << ", opaque: " << fault;
            }
        }
        // The font's glyphs are fitted to their cells: most frames can be drawn opaque (a glyph
        // whose cell edge falls on a pixel's centre counts as reaching out, to be safe).
        EXPECT_GT(compared, FRAMES / 2);
    }
}

TEST_F(WindowOpaqueGlyphs, TheWindowDrawsOpaqueOnBlackAndBlendsOverAnyOtherBackground) {
    config.window_title = "delvix opaque glyphs";
    window = df::priv::makeWindowBackend();
    ASSERT_EQ(window->open(config), 0) << logText();
    const std::vector<df::DrawnCell> frame = {{{3.f, 3.f}, '#', df::WHITE}, {{3.5f, 3.f}, '@', df::RED}};
    window->present(frame, df::BLACK);
    EXPECT_TRUE(df::priv::getWindowFrameStats(*window).opaque);
    window->present(frame, df::BLUE);
    EXPECT_FALSE(df::priv::getWindowFrameStats(*window).opaque);
}

}  // namespace
