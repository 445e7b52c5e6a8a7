// The window's drawing maths, checked without a window: where cells and glyphs land, in what
// order, and how the grid fits a resized window.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/sfml/CellBatch.h"
#include "platform/sfml/CellLayout.h"
#include "platform/sfml/GlyphFit.h"

namespace {

constexpr int VERTICES_PER_QUAD = 4;

// Makes `character` visible: from `texture` in the atlas, laid `offset` into its cell at the
// texture's size.
void placeGlyph(df::priv::GlyphSet& glyphs, char character, sf::FloatRect texture, sf::Vector2f offset) {
    df::priv::PlacedGlyph& glyph = glyphs.glyphs[static_cast<unsigned char>(character)];
    glyph.visible = true;
    glyph.texture = texture;
    glyph.offset = offset;
    glyph.size = {texture.width, texture.height};
}

// A glyph set with one visible glyph, '#', and the white square at a known place.
df::priv::GlyphSet hashOnlyGlyphs() {
    df::priv::GlyphSet glyphs;
    glyphs.white_square = {1.f, 1.f, 2.f, 2.f};
    placeGlyph(glyphs, '#', {40.f, 8.f, 9.f, 20.f}, {2.f, 6.f});
    return glyphs;
}

const df::priv::CellLayout DEFAULT_LAYOUT{{0.f, 0.f}, {12.8f, 32.f}};
const sf::FloatRect WHITE_SQUARE(1.f, 1.f, 2.f, 2.f);
const sf::FloatRect HASH_TEXTURE(40.f, 8.f, 9.f, 20.f);
// A draw this far out cannot be tracked: then every draw of the frame is patched over its cell.
const df::DrawnCell FAR_OUT{{2e5f, 0.f}, '#', df::WHITE};

sf::FloatRect quadPlace(const std::vector<sf::Vertex>& vertices, std::size_t quad) {
    const sf::Vertex& top_left = vertices[quad * VERTICES_PER_QUAD];
    const sf::Vertex& bottom_right = vertices[quad * VERTICES_PER_QUAD + 2];
    return {top_left.position, bottom_right.position - top_left.position};
}

sf::FloatRect quadTexture(const std::vector<sf::Vertex>& vertices, std::size_t quad) {
    const sf::Vertex& top_left = vertices[quad * VERTICES_PER_QUAD];
    const sf::Vertex& bottom_right = vertices[quad * VERTICES_PER_QUAD + 2];
    return {top_left.texCoords, bottom_right.texCoords - top_left.texCoords};
}

void expectPlace(const sf::FloatRect& place, const sf::FloatRect& expected, const std::string& what) {
    EXPECT_NEAR(place.left, expected.left, 1e-3) << what;
    EXPECT_NEAR(place.top, expected.top, 1e-3) << what;
    EXPECT_NEAR(place.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(place.height, expected.height, 1e-3) << what;
}

TEST(WindowCellBatch, DrawsComeInOrderAndALaterDrawPatchesOverWhatAnEarlierOneLeftInItsCell) {
    df::priv::CellBatch batch;
    const std::vector<df::DrawnCell> frame = {
        {{3.f, 2.f}, '#', df::RED},
        {{3.5f, 2.f}, ' ', df::WHITE},  // hides the right part of the '#' under it
        {{10.f, 0.f}, '#', df::GREEN},
    };
    batch.build(frame, df::BLUE, DEFAULT_LAYOUT, hashOnlyGlyphs());
    const std::vector<sf::Vertex>& vertices = batch.getVertices();
    // Nothing lies under the first '#' or the green one: the cleared window is their background.
    ASSERT_EQ(vertices.size(), 3u * VERTICES_PER_QUAD);

    struct Expected {
        sf::Color color;
        sf::FloatRect texture;
    };
    const Expected expected[] = {
        {sf::Color::Red, HASH_TEXTURE}, {sf::Color::Blue, WHITE_SQUARE}, {sf::Color::Green, HASH_TEXTURE}};
    for (std::size_t quad = 0; quad < 3; ++quad) {
        for (std::size_t corner = 0; corner < VERTICES_PER_QUAD; ++corner)
            EXPECT_EQ(vertices[quad * VERTICES_PER_QUAD + corner].color, expected[quad].color)
                << "quad " << quad << " corner " << corner;
        EXPECT_EQ(quadTexture(vertices, quad), expected[quad].texture) << "quad " << quad;
    }
    // The patch covers the '#' (pixels 40 to 49 across, 70 to 89 down) from the blank's cell's
    // left edge, 3.5 cells in, unrounded.
    expectPlace(quadPlace(vertices, 1), {44.8f, 70.f, 49.f - 44.8f, 20.f}, "the patch");
}

enum class Laid { NOTHING, GLYPH, PATCH, PATCH_AND_GLYPH };

struct PatchCase {
    const char* name;
    std::vector<df::DrawnCell> frame;
    std::vector<Laid> laid;  // for each draw, in order: what of it is in the batch
};

// A draw is patched exactly when a glyph laid before it reaches into its cell; one that a later
// draw on the same cell hides is left out.
const PatchCase PATCH_CASES[] = {
    {"side by side on the grid",
     {{{0.f, 0.f}, '#', df::WHITE}, {{1.f, 0.f}, '#', df::WHITE}, {{0.f, 1.f}, '#', df::WHITE}},
     {Laid::GLYPH, Laid::GLYPH, Laid::GLYPH}},
    {"the same cell twice: the first is hidden",
     {{{4.f, 4.f}, '#', df::WHITE}, {{4.f, 4.f}, '#', df::RED}},
     {Laid::NOTHING, Laid::GLYPH}},
    {"three times over a draw between, half a cell off",
     {{{4.f, 4.f}, '#', df::WHITE}, {{4.5f, 4.f}, '#', df::WHITE}, {{4.f, 4.f}, '#', df::RED}},
     {Laid::NOTHING, Laid::GLYPH, Laid::PATCH_AND_GLYPH}},
    {"half a cell over the right neighbour",
     {{{1.f, 0.f}, '#', df::WHITE}, {{0.5f, 0.f}, '#', df::WHITE}},
     {Laid::GLYPH, Laid::PATCH_AND_GLYPH}},
    {"a third of a cell over the one below",
     {{{0.f, 1.f}, '#', df::WHITE}, {{0.f, 1.f / 3}, '#', df::WHITE}},
     {Laid::GLYPH, Laid::PATCH_AND_GLYPH}},
    {"off the grid but clear of the earlier glyph",
     {{{0.f, 0.f}, '#', df::WHITE}, {{1.5f, 0.f}, '#', df::WHITE}, {{2.f, 0.f}, '#', df::WHITE}},
     {Laid::GLYPH, Laid::GLYPH, Laid::PATCH_AND_GLYPH}},
    {"off the grid on an earlier draw is never left out",
     {{{0.5f, 0.f}, '#', df::WHITE}, {{0.5f, 0.f}, '#', df::WHITE}},
     {Laid::GLYPH, Laid::PATCH_AND_GLYPH}},
    {"left of the grid's first cell",
     {{{-1.f, 0.f}, '#', df::WHITE}, {{-0.5f, 0.f}, '#', df::WHITE}},
     {Laid::GLYPH, Laid::PATCH_AND_GLYPH}},
    {"a blank over a glyph half a cell off is only a patch",
     {{{0.f, 0.f}, '#', df::WHITE}, {{0.5f, 0.f}, ' ', df::WHITE}},
     {Laid::GLYPH, Laid::PATCH}},
    {"a blank over nothing draws nothing and hides nothing",
     {{{0.f, 0.f}, ' ', df::WHITE}, {{0.f, 0.f}, '#', df::WHITE}},
     {Laid::NOTHING, Laid::GLYPH}},
    {"a place too far out: every draw is patched and none left out",
     {{{0.f, 0.f}, '#', df::WHITE}, {{0.f, 0.f}, '#', df::WHITE}, FAR_OUT},
     {Laid::PATCH_AND_GLYPH, Laid::PATCH_AND_GLYPH, Laid::PATCH_AND_GLYPH}},
};

TEST(WindowCellBatch, APatchIsLaidOnlyWhereAnEarlierGlyphReachesAndHiddenDrawsAreLeftOut) {
    for (const PatchCase& c : PATCH_CASES) {
        df::priv::CellBatch batch;
        batch.build(c.frame, df::BLACK, DEFAULT_LAYOUT, hashOnlyGlyphs());
        const std::vector<sf::Vertex>& vertices = batch.getVertices();
        std::vector<sf::FloatRect> expected;  // the textures of the quads, in order
        for (Laid laid : c.laid) {
            if (laid == Laid::PATCH || laid == Laid::PATCH_AND_GLYPH) expected.push_back(WHITE_SQUARE);
            if (laid == Laid::GLYPH || laid == Laid::PATCH_AND_GLYPH) expected.push_back(HASH_TEXTURE);
        }
        ASSERT_EQ(vertices.size(), expected.size() * VERTICES_PER_QUAD) << c.name;
        for (std::size_t quad = 0; quad < expected.size(); ++quad)
            EXPECT_EQ(quadTexture(vertices, quad), expected[quad]) << c.name << ": quad " << quad;
    }
}

TEST(WindowCellBatch, AGlyphReachingPastItsCellIsNotLeftOutAndItsNeighbourPatchesThePart) {
    // Cells 10 pixels wide: the '#', 2 pixels in and 9 wide, ends a pixel into the next cell.
    const df::priv::CellLayout narrow{{0.f, 0.f}, {10.f, 32.f}};
    df::priv::CellBatch batch;
    batch.build({{{0.f, 0.f}, '#', df::RED}, {{0.f, 0.f}, '#', df::GREEN}, {{1.f, 0.f}, ' ', df::WHITE}}, df::BLACK,
                narrow, hashOnlyGlyphs());
    const std::vector<sf::Vertex>& vertices = batch.getVertices();
    ASSERT_EQ(vertices.size(), 4u * VERTICES_PER_QUAD);
    EXPECT_EQ(vertices[0].color, sf::Color::Red);
    expectPlace(quadPlace(vertices, 1), {2.f, 6.f, 8.f, 20.f}, "the green '#''s patch, inside its cell");
    EXPECT_EQ(vertices[2 * VERTICES_PER_QUAD].color, sf::Color::Green);
    expectPlace(quadPlace(vertices, 3), {10.f, 6.f, 1.f, 20.f}, "the blank's patch over the pixel reaching in");
}

TEST(WindowCellBatch, AQuadListsItsCornersClockwiseFromTheTopLeft) {
    df::priv::CellBatch batch;
    // The first draw's patch is the quad measured.
    batch.build({{{1.f, 1.f}, ' ', df::WHITE}, FAR_OUT}, df::BLACK, DEFAULT_LAYOUT, hashOnlyGlyphs());
    const std::vector<sf::Vertex>& v = batch.getVertices();
    ASSERT_EQ(v.size(), 3u * VERTICES_PER_QUAD);
    const sf::Vector2f expected[] = {{12.8f, 32.f}, {25.6f, 32.f}, {25.6f, 64.f}, {12.8f, 64.f}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].position.x, expected[i].x) << "vertex " << i;
        EXPECT_FLOAT_EQ(v[i].position.y, expected[i].y) << "vertex " << i;
    }
}

struct PlaceCase {
    const char* name;
    df::Vector position;
    df::priv::CellLayout layout;
    sf::FloatRect patch;        // exact, fractional places kept
    sf::Vector2f glyph_corner;  // on the cell's first whole pixel, plus the glyph's offset
};

const PlaceCase PLACE_CASES[] = {
    {"on the grid", {2.f, 1.f}, DEFAULT_LAYOUT, {25.6f, 32.f, 12.8f, 32.f}, {26.f + 2, 32.f + 6}},
    {"a quarter cell right", {2.25f, 1.f}, DEFAULT_LAYOUT, {28.8f, 32.f, 12.8f, 32.f}, {29.f + 2, 32.f + 6}},
    {"a third cell down", {0.f, 1.f / 3}, DEFAULT_LAYOUT, {0.f, 32.f / 3, 12.8f, 32.f}, {0.f + 2, 11.f + 6}},
    {"half a cell left of the grid", {-0.5f, 0.f}, DEFAULT_LAYOUT, {-6.4f, 0.f, 12.8f, 32.f}, {-6.f + 2, 0.f + 6}},
    {"letterboxed and doubled",
     {1.f, 1.f},
     {{100.f, 20.f}, {25.6f, 64.f}},
     {125.6f, 84.f, 25.6f, 64.f},
     {126.f + 2, 84.f + 6}},
};

TEST(WindowCellBatch, PatchesKeepFractionalPlacesAndGlyphsSitOnWholePixels) {
    for (const PlaceCase& c : PLACE_CASES) {
        df::priv::CellBatch batch;
        // With a draw too far out every draw is patched over its whole cell.
        batch.build({{c.position, '#', df::WHITE}, FAR_OUT}, df::BLACK, c.layout, hashOnlyGlyphs());
        ASSERT_EQ(batch.getVertices().size(), 4u * VERTICES_PER_QUAD) << c.name;
        expectPlace(quadPlace(batch.getVertices(), 0), c.patch, c.name);
        const sf::FloatRect glyph = quadPlace(batch.getVertices(), 1);
        EXPECT_EQ(glyph.left, c.glyph_corner.x) << c.name;
        EXPECT_EQ(glyph.top, c.glyph_corner.y) << c.name;
        EXPECT_EQ(glyph.width, 9.f) << c.name;
        EXPECT_EQ(glyph.height, 20.f) << c.name;
    }
}

TEST(WindowCellBatch, CharactersWithoutAGlyphDrawOnlyThePatchThatHidesAnEarlierGlyph) {
    df::priv::CellBatch batch;
    const std::vector<df::DrawnCell> frame = {{{0.f, 0.f}, '#', df::WHITE},
                                              {{0.5f, 0.f}, 'a', df::WHITE},
                                              {{1.f, 0.f}, '\t', df::WHITE},
                                              {{2.f, 0.f}, '\xe9', df::WHITE}};
    batch.build(frame, df::BLACK, DEFAULT_LAYOUT, hashOnlyGlyphs());
    // The '#' and the patch of the 'a' over it; the others draw nothing.
    ASSERT_EQ(batch.getVertices().size(), 2u * VERTICES_PER_QUAD);
    EXPECT_EQ(quadTexture(batch.getVertices(), 1), WHITE_SQUARE);
}

TEST(WindowCellBatch, ABuildReplacesThePreviousFrame) {
    df::priv::CellBatch batch;
    batch.build({{{0.f, 0.f}, '#', df::WHITE}, {{1.f, 0.f}, '#', df::WHITE}}, df::BLACK, DEFAULT_LAYOUT,
                hashOnlyGlyphs());
    batch.build({}, df::BLACK, DEFAULT_LAYOUT, hashOnlyGlyphs());
    EXPECT_EQ(batch.getVertices().size(), 0u);
    // Nor does the last frame's '#' leave a mark: a draw half a cell off it starts unpatched.
    batch.build({{{0.5f, 0.f}, '#', df::WHITE}}, df::BLACK, DEFAULT_LAYOUT, hashOnlyGlyphs());
    EXPECT_EQ(batch.getVertices().size(), 1u * VERTICES_PER_QUAD);
}

// '#' as above, '@' a smaller glyph elsewhere in the atlas, and 'W' too wide for a cell of 12.8,
// in a band of each colour, as the window's atlas holds them: a new colour moves a quad's texture
// place too.
df::priv::GlyphSet threeGlyphs() {
    df::priv::GlyphSet glyphs = hashOnlyGlyphs();
    placeGlyph(glyphs, '@', {60.f, 8.f, 7.f, 14.f}, {3.f, 10.f});
    placeGlyph(glyphs, 'W', {80.f, 8.f, 14.f, 20.f}, {0.f, 6.f});
    glyphs.band_height = 40.f;
    return glyphs;
}

bool sameVertices(const std::vector<sf::Vertex>& a, const std::vector<sf::Vertex>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t index = 0; index < a.size(); ++index) {
        if (a[index].position != b[index].position || a[index].texCoords != b[index].texCoords ||
            a[index].color != b[index].color)
            return false;
    }
    return true;
}

// Builds `next` from the batch of `last` where buildFromLast serves it; true when it did, and then
// its quads must be exactly build()'s.
bool buildsFromLast(const std::vector<df::DrawnCell>& last, const std::vector<df::DrawnCell>& next,
                    const std::string& what) {
    const df::priv::GlyphSet glyphs = threeGlyphs();
    df::priv::CellBatch last_batch, from_last, whole;
    last_batch.build(last, df::BLACK, DEFAULT_LAYOUT, glyphs);
    whole.build(next, df::BLACK, DEFAULT_LAYOUT, glyphs);
    if (!from_last.buildFromLast(last_batch, last, next, DEFAULT_LAYOUT, glyphs)) return false;
    EXPECT_TRUE(sameVertices(from_last.getVertices(), whole.getVertices())) << what;
    EXPECT_EQ(from_last.glyphsStayInTheirCells(), whole.glyphsStayInTheirCells()) << what;
    return true;
}

struct FromLastCase {
    const char* name;
    std::vector<df::DrawnCell> last;
    std::vector<df::DrawnCell> next;
    bool served;
};

const std::vector<df::DrawnCell> ROW = {{{0.f, 0.f}, '#', df::RED},
                                        {{1.f, 0.f}, ' ', df::WHITE},
                                        {{2.f, 0.f}, '@', df::GREEN},
                                        {{0.f, 1.f}, '#', df::BLUE}};

std::vector<df::DrawnCell> rowWith(std::size_t draw, df::DrawnCell cell) {
    std::vector<df::DrawnCell> frame = ROW;
    frame[draw] = cell;
    return frame;
}

const FromLastCase FROM_LAST_CASES[] = {
    {"another character", ROW, rowWith(0, {{0.f, 0.f}, '@', df::RED}), true},
    {"another colour", ROW, rowWith(2, {{2.f, 0.f}, '@', df::CYAN}), true},
    {"a blank recoloured", ROW, rowWith(1, {{1.f, 0.f}, ' ', df::RED}), true},
    {"the same frame", ROW, ROW, true},
    {"a glyph becomes a blank", ROW, rowWith(0, {{0.f, 0.f}, ' ', df::RED}), false},
    {"a blank becomes a glyph", ROW, rowWith(1, {{1.f, 0.f}, '#', df::WHITE}), false},
    {"a glyph reaching past its cell", ROW, rowWith(2, {{2.f, 0.f}, 'W', df::GREEN}), false},
    {"a draw moves", ROW, rowWith(3, {{1.f, 1.f}, '#', df::BLUE}), false},
    {"a draw more", ROW, {ROW[0], ROW[1], ROW[2], ROW[3], {{5.f, 0.f}, '#', df::RED}}, false},
    {"off the grid last frame", {{{0.5f, 0.f}, '#', df::RED}}, {{{0.5f, 0.f}, '@', df::RED}}, false},
    {"two draws on one cell last frame",
     {{{0.f, 0.f}, '#', df::RED}, {{0.f, 0.f}, '@', df::RED}},
     {{{0.f, 0.f}, '#', df::RED}, {{0.f, 0.f}, '#', df::RED}},
     false},
    {"a glyph past its cell last frame",
     {{{0.f, 0.f}, 'W', df::RED}, {{3.f, 0.f}, '#', df::RED}},
     {{{0.f, 0.f}, 'W', df::RED}, {{3.f, 0.f}, '@', df::RED}},
     false},
    {"an empty frame", {}, {}, false},
};

TEST(WindowCellBatch, AFrameChangingOnlyCharactersAndColoursOnItsOwnCellsIsBuiltFromTheLast) {
    for (const FromLastCase& c : FROM_LAST_CASES) EXPECT_EQ(buildsFromLast(c.last, c.next, c.name), c.served) << c.name;
}

TEST(WindowCellBatch, RandomGridFramesBuiltFromTheLastMatchAWholeBuild) {
    std::mt19937 random(27);
    const char characters[] = "#@ W";
    const auto pick = [&random](std::size_t count) {
        return static_cast<std::size_t>(std::uniform_int_distribution<std::size_t>(0, count - 1)(random));
    };
    int served = 0;
    for (int sequence = 0; sequence < 50; ++sequence) {
        // Each cell of an 8 x 3 grid at most once, in any order.
        std::vector<df::DrawnCell> frame;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 8; ++column)
                if (pick(4) != 0)
                    frame.push_back({{static_cast<float>(column), static_cast<float>(row)},
                                     characters[pick(3)],
                                     static_cast<df::Color>(pick(8))});
        std::shuffle(frame.begin(), frame.end(), random);
        for (int step = 0; step < 20 && !frame.empty(); ++step) {
            std::vector<df::DrawnCell> next = frame;
            df::DrawnCell& changed = next[pick(next.size())];
            if (pick(2) == 0)
                changed.character = characters[pick(4)];
            else
                changed.color = static_cast<df::Color>(pick(8));
            if (buildsFromLast(frame, next, "sequence " + std::to_string(sequence) + " step " + std::to_string(step)))
                ++served;
            frame = next;
        }
    }
    // Most changes keep a glyph shown or blank: the way is taken, and checked, often.
    EXPECT_GT(served, 200);
}

struct LetterboxCase {
    const char* name;
    sf::Vector2u window;
    sf::Vector2f origin;
    sf::Vector2f cell;
};

const LetterboxCase LETTERBOX_CASES[] = {
    {"the designed size", {1024, 768}, {0.f, 0.f}, {12.8f, 32.f}},
    {"twice as large", {2048, 1536}, {0.f, 0.f}, {25.6f, 64.f}},
    {"wider: bars left and right", {2048, 768}, {512.f, 0.f}, {12.8f, 32.f}},
    {"taller: bars above and below", {1024, 1000}, {0.f, 116.f}, {12.8f, 32.f}},
    {"smaller, odd bar split", {513, 300}, {56.f, 0.f}, {12.8f * 300 / 768, 32.f * 300 / 768}},
};

TEST(WindowCellLayout, TheGridScalesToFitKeepingItsShapeAndIsCentred) {
    for (const LetterboxCase& c : LETTERBOX_CASES) {
        const df::priv::CellLayout layout = df::priv::CellLayout::letterbox(c.window, {1024, 768}, 80, 24);
        EXPECT_FLOAT_EQ(layout.origin.x, c.origin.x) << c.name;
        EXPECT_FLOAT_EQ(layout.origin.y, c.origin.y) << c.name;
        EXPECT_FLOAT_EQ(layout.cell_size.x, c.cell.x) << c.name;
        EXPECT_FLOAT_EQ(layout.cell_size.y, c.cell.y) << c.name;
        // The whole grid stays inside the window.
        EXPECT_LE(layout.origin.x + 80 * layout.cell_size.x, c.window.x + 1e-3) << c.name;
        EXPECT_LE(layout.origin.y + 24 * layout.cell_size.y, c.window.y + 1e-3) << c.name;
    }
}

TEST(WindowCellLayout, ANoSizeGridGivesASafeLayout) {
    const df::priv::CellLayout layout = df::priv::CellLayout::letterbox({800, 600}, {1024, 768}, 0, 24);
    EXPECT_GT(layout.cell_size.x, 0.f);
    EXPECT_GT(layout.cell_size.y, 0.f);
}

df::priv::GlyphMetrics glyph(float left, float top, float width, float height, float advance) {
    return {{left, top, width, height}, advance};
}

TEST(WindowGlyphFit, GlyphsAreCentredOnOneBaselineAndStayInTheCell) {
    // A narrow letter, a wide one with a negative bearing, a descender and a blank.
    const std::vector<df::priv::GlyphMetrics> set = {glyph(1, -14, 6, 14, 8), glyph(-1, -15, 11, 15, 8),
                                                     glyph(1, -10, 7, 15, 8), glyph(0, 0, 0, 0, 8)};
    const df::priv::GlyphFit fit(set, {12, 32});
    ASSERT_TRUE(fit.fits());
    // Line: ascent 15, descent 5 in a cell 32 high, so the baseline sits at 6 + 15 = 21.
    const sf::Vector2f narrow = fit.place(set[0]);
    const sf::Vector2f wide = fit.place(set[1]);
    const sf::Vector2f descender = fit.place(set[2]);
    EXPECT_EQ(narrow, sf::Vector2f(3.f, 7.f));
    EXPECT_EQ(wide, sf::Vector2f(1.f, 6.f));
    EXPECT_EQ(descender, sf::Vector2f(3.f, 11.f));
    for (const df::priv::GlyphMetrics& g : set) {
        const sf::Vector2f at = fit.place(g);
        EXPECT_GE(at.x, 0.f);
        EXPECT_GE(at.y, 0.f);
        EXPECT_LE(at.x + g.bounds.width, 12.f);
        EXPECT_LE(at.y + g.bounds.height, 32.f);
    }
}

TEST(WindowGlyphFit, ABearingThatWouldLeaveTheCellIsClamped) {
    const std::vector<df::priv::GlyphMetrics> set = {glyph(-4, -10, 12, 10, 6), glyph(5, -10, 10, 10, 6)};
    const df::priv::GlyphFit fit(set, {12, 20});
    ASSERT_TRUE(fit.fits());
    EXPECT_EQ(fit.place(set[0]).x, 0.f);
    EXPECT_EQ(fit.place(set[1]).x, 2.f);
}

struct FitCase {
    const char* name;
    df::priv::GlyphMetrics glyph;
    bool fits;
};

const FitCase FIT_CASES[] = {
    {"exactly the cell", glyph(0, -24, 12, 32, 12), true},
    {"one pixel too wide", glyph(0, -20, 13, 20, 12), false},
    {"one pixel too tall", glyph(0, -30, 10, 33, 12), false},
    {"a blank never matters", glyph(0, 0, 0, 0, 40), true},
};

TEST(WindowGlyphFit, AGlyphWiderOrTallerThanTheCellDoesNotFit) {
    for (const FitCase& c : FIT_CASES) EXPECT_EQ(df::priv::GlyphFit({c.glyph}, {12, 32}).fits(), c.fits) << c.name;
    // Tall ascenders and deep descenders of different glyphs add up.
    EXPECT_FALSE(df::priv::GlyphFit({glyph(0, -25, 8, 25, 8), glyph(0, -5, 8, 10, 8)}, {12, 29}).fits());
}

}  // namespace
