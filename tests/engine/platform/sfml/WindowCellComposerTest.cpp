// Laying a batch's quads on the CPU, checked without a window: where each kind of quad lands, in
// what colour, cut to the region asked for, and which quads are left to the GL. That the pixels
// are the GL's own is checked against a real GL in WindowChangedCellsTest.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "df/Color.h"
#include "platform/sfml/CellComposer.h"

namespace {

using df::priv::CellComposer;
using df::priv::PixelRect;
using df::priv::WordPicture;

// An atlas band 6 texels wide and 4 high: the white square in its two left columns, a glyph of
// 4 x 4 distinct grey texels beside it.
constexpr int TEXELS_WIDTH = 6;
constexpr int BAND_HEIGHT = 4;
const sf::FloatRect SQUARE(0.f, 0.f, 2.f, 4.f);
constexpr float GLYPH_LEFT = 2.f;
constexpr std::uint32_t OPAQUE_BLACK = 0xff000000u;
// Left in the picture where nothing is laid.
constexpr std::uint32_t UNTOUCHED = 0x12345678u;

std::uint32_t glyphTexel(int x, int y) {
    const auto grey = static_cast<std::uint32_t>(0x10 + 0x10 * (y * 4 + x));
    return OPAQUE_BLACK | grey << 16 | grey << 8 | grey;
}

std::vector<std::uint32_t> bandTexels() {
    std::vector<std::uint32_t> texels(TEXELS_WIDTH * BAND_HEIGHT, 0xffffffffu);
    for (int y = 0; y < BAND_HEIGHT; ++y)
        for (int x = 0; x < 4; ++x) texels[static_cast<size_t>(y * TEXELS_WIDTH + 2 + x)] = glyphTexel(x, y);
    return texels;
}

// A quad as the batch lays it: corners from the top left round, over `texture` in `band`.
void addQuad(std::vector<sf::Vertex>& quads, sf::FloatRect place, sf::FloatRect texture, int band) {
    texture.top += static_cast<float>(band * BAND_HEIGHT);
    const float right = place.left + place.width;
    const float bottom = place.top + place.height;
    const float tex_right = texture.left + texture.width;
    const float tex_bottom = texture.top + texture.height;
    quads.push_back(sf::Vertex({place.left, place.top}, {texture.left, texture.top}));
    quads.push_back(sf::Vertex({right, place.top}, {tex_right, texture.top}));
    quads.push_back(sf::Vertex({right, bottom}, {tex_right, tex_bottom}));
    quads.push_back(sf::Vertex({place.left, bottom}, {texture.left, tex_bottom}));
}

void addGlyph(std::vector<sf::Vertex>& quads, sf::Vector2f corner, int band) {
    addQuad(quads, {corner.x, corner.y, 4.f, 4.f}, {GLYPH_LEFT, 0.f, 4.f, 4.f}, band);
}

class CellComposerTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 12;
    static constexpr int HEIGHT = 8;

    bool compose(const std::vector<sf::Vertex>& quads, PixelRect clip = {0, 0, WIDTH, HEIGHT}) {
        WordPicture picture{pixels.data(), WIDTH, HEIGHT, WIDTH};
        return CellComposer(texels, TEXELS_WIDTH, BAND_HEIGHT, SQUARE).compose(quads, clip, picture);
    }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * WIDTH + x)]; }
    // The rows of the picture as text: '.' black, '#' `word`, '?' anything else.
    std::string rowsOf(std::uint32_t word) const {
        std::string text;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) text += at(x, y) == OPAQUE_BLACK ? '.' : at(x, y) == word ? '#' : '?';
            text += '\n';
        }
        return text;
    }

    std::vector<std::uint32_t> texels = bandTexels();
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(WIDTH * HEIGHT, UNTOUCHED);
};

TEST_F(CellComposerTest, AGlyphIsItsTexelsInItsColourAndTheRestIsBlack) {
    std::vector<sf::Vertex> quads;
    addGlyph(quads, {3.f, 2.f}, df::RED);
    addGlyph(quads, {-2.f, 5.f}, df::CYAN);  // half out of the picture: its right half is laid
    ASSERT_TRUE(compose(quads));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(at(3 + x, 2 + y), glyphTexel(x, y) & 0xffff0000u) << x << ", " << y;
            if (x >= 2 && y < 3) {
                EXPECT_EQ(at(x - 2, 5 + y), glyphTexel(x, y) & 0xff00ffffu) << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(at(0, 0), OPAQUE_BLACK);
    EXPECT_EQ(at(7, 2), OPAQUE_BLACK);
    EXPECT_EQ(at(11, 7), OPAQUE_BLACK);
}

// A patch over the white square fills the pixels whose centres it covers: edges between pixels
// round to the nearest pixel edge, and a later quad hides an earlier one.
TEST_F(CellComposerTest, APatchFillsThePixelsWhoseCentresItCovers) {
    std::vector<sf::Vertex> quads;
    addQuad(quads, {0.f, 0.f, 12.f, 8.f}, SQUARE, df::WHITE);
    addQuad(quads, {1.2f, 0.6f, 2.6f, 2.2f}, SQUARE, df::BLACK);  // 1.2 .. 3.8 x 0.6 .. 2.8
    addQuad(quads, {6.f, 4.4f, 0.3f, 3.f}, SQUARE, df::BLACK);    // narrower than a pixel, no centre in it
    ASSERT_TRUE(compose(quads));
    EXPECT_EQ(rowsOf(0xffffffffu),
              "############\n"
              "#...########\n"
              "#...########\n"
              "############\n"
              "############\n"
              "############\n"
              "############\n"
              "############\n");
}

TEST_F(CellComposerTest, OnlyTheClipIsClearedAndLaid) {
    std::vector<sf::Vertex> quads;
    addQuad(quads, {0.f, 0.f, 12.f, 8.f}, SQUARE, df::WHITE);
    ASSERT_TRUE(compose(quads, {2, 1, 5, 3}));
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            EXPECT_EQ(at(x, y), x >= 2 && x < 5 && y >= 1 && y < 3 ? 0xffffffffu : UNTOUCHED) << x << ", " << y;
}

// A wide picture is laid a strip of rows at a time: quads across strips are laid in each, in the
// batch's order, and one that cannot be laid is found whichever strip it is in.
TEST(CellComposerStrips, QuadsAcrossStripsAreLaidAsInOnePiece) {
    constexpr int WIDE = 4096;  // strips of 8 rows
    constexpr int HIGH = 24;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(WIDE) * HIGH, UNTOUCHED);
    WordPicture picture{pixels.data(), WIDE, HIGH, WIDE};
    const std::vector<std::uint32_t> texels = bandTexels();
    const CellComposer composer(texels, TEXELS_WIDTH, BAND_HEIGHT, SQUARE);
    std::vector<sf::Vertex> quads;
    addQuad(quads, {100.f, 3.f, 10.f, 18.f}, SQUARE, df::WHITE);  // rows 3 .. 20: three strips
    addQuad(quads, {102.f, 6.2f, 4.f, 9.f}, SQUARE, df::BLACK);   // rows 6 .. 14, over it
    addGlyph(quads, {4000.f, 14.f}, df::GREEN);                   // rows 14 .. 17
    ASSERT_TRUE(composer.compose(quads, {0, 0, WIDE, HIGH}, picture));
    for (int y = 0; y < HIGH; ++y) {
        for (int x = 0; x < WIDE; ++x) {
            std::uint32_t want = OPAQUE_BLACK;
            if (x >= 100 && x < 110 && y >= 3 && y < 21) want = 0xffffffffu;
            if (x >= 102 && x < 106 && y >= 6 && y < 15) want = OPAQUE_BLACK;
            if (x >= 4000 && x < 4004 && y >= 14 && y < 18) want = glyphTexel(x - 4000, y - 14) & 0xff00ff00u;
            ASSERT_EQ(pixels[static_cast<size_t>(y) * WIDE + x], want) << x << ", " << y;
        }
    }
    addQuad(quads, {7.f, 22.5f, 4.f, 1.f}, SQUARE, df::RED);  // an edge on a centre, in the last strip
    EXPECT_FALSE(composer.compose(quads, {0, 0, WIDE, HIGH}, picture));
}

TEST_F(CellComposerTest, QuadsItCannotLayExactlyAreLeftToTheGl) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        sf::FloatRect place;
        sf::FloatRect texture;
    };
    const Case cases[] = {
        {"a glyph between pixels", {3.5f, 2.f, 4.f, 4.f}, {GLYPH_LEFT, 0.f, 4.f, 4.f}},
        {"a glyph scaled", {3.f, 2.f, 8.f, 4.f}, {GLYPH_LEFT, 0.f, 4.f, 4.f}},
        {"a patch's edge on a pixel's centre", {1.5f, 0.f, 3.f, 2.f}, SQUARE},
        {"a patch's edge just off a pixel's centre", {1.f, 2.f, 3.f, 2.501f}, SQUARE},
        {"a texture place off the texels", {1.f, 1.f, 4.f, 4.f}, {4.f, 0.f, 4.f, 4.f}},
        {"part of the square stretched", {1.f, 1.f, 4.f, 4.f}, {0.f, 0.f, 1.f, 1.f}},
        {"a place that is not a number", {nan, 1.f, 4.f, 4.f}, SQUARE},
        {"a texture place that is not a number", {1.f, 1.f, 4.f, 4.f}, {nan, 0.f, 4.f, 4.f}},
    };
    for (const Case& composed_case : cases) {
        std::vector<sf::Vertex> quads;
        addQuad(quads, composed_case.place, composed_case.texture, df::GREEN);
        EXPECT_FALSE(compose(quads)) << composed_case.name;
    }
    // Out of the region asked for, nothing is laid and nothing is in doubt.
    std::vector<sf::Vertex> far;
    addQuad(far, {1e30f, 1.f, 4.f, 4.f}, SQUARE, df::GREEN);
    addQuad(far, {3.5f, 20.f, 4.f, 4.f}, {GLYPH_LEFT, 0.f, 4.f, 4.f}, df::GREEN);
    EXPECT_TRUE(compose(far));
    std::string black;
    for (int y = 0; y < HEIGHT; ++y) black += std::string(WIDTH, '.') + "\n";
    EXPECT_EQ(rowsOf(0), black);
}

}  // namespace
