// Where two batches of quads can differ, found without a window: the regions the window draws
// again over the picture it keeps.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/sfml/ChangedRegions.h"

namespace {

using df::priv::PixelRect;

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;

// A quad over the pixels from (left, top) to (right, bottom), its corners clockwise from the top left.
void addQuad(std::vector<sf::Vertex>& batch, float left, float top, float right, float bottom,
             sf::Color color = sf::Color::White) {
    batch.emplace_back(sf::Vector2f(left, top), color);
    batch.emplace_back(sf::Vector2f(right, top), color);
    batch.emplace_back(sf::Vector2f(right, bottom), color);
    batch.emplace_back(sf::Vector2f(left, bottom), color);
}

// A row of cells 12.8 pixels wide, one quad each.
std::vector<sf::Vertex> row(int cells) {
    std::vector<sf::Vertex> batch;
    for (int cell = 0; cell < cells; ++cell) addQuad(batch, cell * 12.8f, 32.f, cell * 12.8f + 12.8f, 64.f);
    return batch;
}

std::vector<PixelRect> changes(const std::vector<sf::Vertex>& before, const std::vector<sf::Vertex>& after,
                               size_t max_regions = 2) {
    return df::priv::findChangedRegions(before, after, WIDTH, HEIGHT, max_regions);
}

TEST(WindowChangedRegions, EqualBatchesChangeNothing) {
    EXPECT_TRUE(changes(row(40), row(40)).empty());
    EXPECT_TRUE(changes({}, {}).empty());
}

TEST(WindowChangedRegions, AChangedQuadGivesWhatItCoveredAndCoversWithAPixelToSpare) {
    std::vector<sf::Vertex> after = row(40);
    for (int corner = 0; corner < 4; ++corner) after[10 * 4 + corner].color = sf::Color::Red;
    // Cell 10 lies from 128 to 140.8 pixels.
    EXPECT_EQ(changes(row(40), after), (std::vector<PixelRect>{{127, 31, 142, 65}}));

    std::vector<sf::Vertex> moved = row(40);
    for (int corner = 0; corner < 4; ++corner) moved[10 * 4 + corner].position.y += 100.f;
    const std::vector<PixelRect> regions = changes(row(40), moved, 1);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0], (PixelRect{127, 31, 142, 165})) << "where it was and where it is";
}

TEST(WindowChangedRegions, ChangesFarApartAreTwoRegionsUnlessOneIsAskedFor) {
    std::vector<sf::Vertex> after = row(80);
    for (int corner = 0; corner < 4; ++corner) {
        after[2 * 4 + corner].color = sf::Color::Red;
        after[70 * 4 + corner].color = sf::Color::Red;
    }
    const std::vector<PixelRect> two = changes(row(80), after);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0], (PixelRect{24, 31, 40, 65}));
    EXPECT_EQ(two[1], (PixelRect{895, 31, 910, 65}));
    EXPECT_EQ(changes(row(80), after, 1), (std::vector<PixelRect>{{24, 31, 910, 65}}));

    // A new screen, changed at both ends of many rows, is one region: cutting it is not worth its cost.
    std::vector<sf::Vertex> before;
    std::vector<sf::Vertex> screen;
    for (int line = 0; line < 24; ++line) {
        for (const float left : {0.f, 12.8f, 25.6f, 985.6f, 998.4f, 1011.2f}) {
            const float top = static_cast<float>(line) * 32.f;
            addQuad(before, left, top, left + 12.8f, top + 32.f);
            addQuad(screen, left, top, left + 12.8f, top + 32.f, sf::Color::Red);
        }
    }
    EXPECT_EQ(changes(before, screen), (std::vector<PixelRect>{{0, 0, WIDTH, HEIGHT}}));
}

TEST(WindowChangedRegions, AQuadAddedOrTakenAwayChangesEverythingBetweenTheSharedEnds) {
    std::vector<sf::Vertex> after = row(40);
    after.erase(after.begin() + 5 * 4, after.begin() + 6 * 4);
    // Cells 0 to 4 and 6 to 39 are shared at both ends; cell 5 is gone.
    EXPECT_EQ(changes(row(40), after), (std::vector<PixelRect>{{63, 31, 78, 65}}));
    std::vector<sf::Vertex> longer = row(40);
    addQuad(longer, 500.f, 500.f, 510.f, 510.f);
    addQuad(longer, 0.f, 0.f, 5.f, 5.f);
    const std::vector<PixelRect> regions = changes(row(40), longer);
    ASSERT_EQ(regions.size(), 2u);
}

TEST(WindowChangedRegions, RegionsStayInTheWindowAndAPlaceNotANumberReachesItsEdge) {
    std::vector<sf::Vertex> before;
    addQuad(before, -50.f, -50.f, 5.f, 5.f);
    std::vector<sf::Vertex> after;
    addQuad(after, -50.f, -50.f, 5.f, 5.f, sf::Color::Red);
    EXPECT_EQ(changes(before, after), (std::vector<PixelRect>{{0, 0, 6, 6}}));

    std::vector<sf::Vertex> lost;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    addQuad(lost, nan, nan, nan, nan);
    EXPECT_EQ(changes(before, lost, 1), (std::vector<PixelRect>{{0, 0, WIDTH, HEIGHT}}));
}

TEST(WindowChangedRegions, TheQuadsTouchingARegionAreKeptInTheirOrder) {
    const std::vector<sf::Vertex> batch = row(40);
    std::vector<sf::Vertex> touching;
    df::priv::appendQuadsTouching(batch, {129, 40, 139, 41}, touching);
    // Cell 10 holds the region; its neighbours end within two pixels of it.
    ASSERT_EQ(touching.size(), 3u * 4u);
    EXPECT_EQ(touching[0].position, batch[9 * 4].position);
    EXPECT_EQ(touching[8].position, batch[11 * 4].position);
    touching.clear();
    df::priv::appendQuadsTouching(batch, {0, 100, 1024, 200}, touching);
    EXPECT_TRUE(touching.empty());
}

}  // namespace

namespace {

// Rows of `cells` quads 12.8 x 32 pixels from the top left, `rows` of them, each quad's colour
// `color`.
std::vector<sf::Vertex> screen(int cells, int rows, sf::Color color) {
    std::vector<sf::Vertex> batch;
    for (int line = 0; line < rows; ++line)
        for (int cell = 0; cell < cells; ++cell)
            addQuad(batch, cell * 12.8f, line * 32.f, cell * 12.8f + 12.8f, line * 32.f + 32.f, color);
    return batch;
}

TEST(WindowChangedRegions, ManyChangesStopOnceTheirBoundsCoverEnough) {
    const long long half = WIDTH * HEIGHT / 2;
    struct Case {
        const char* name;
        int cells, rows;
        long long enough_area;
        PixelRect expected;
    };
    const Case cases[] = {
        // 80 x 24 quads change: the first and the last change alone reach every corner.
        {"a full screen, stopping at half", 80, 24, half, {0, 0, WIDTH, HEIGHT}},
        {"a full screen, searched to the end", 80, 24, 0, {0, 0, WIDTH, HEIGHT}},
        {"enough never reached", 80, 4, half, {0, 0, WIDTH, 129}},
    };
    for (const Case& c : cases) {
        const std::vector<PixelRect> regions =
            df::priv::findChangedRegions(screen(c.cells, c.rows, sf::Color::White),
                                         screen(c.cells, c.rows, sf::Color::Red), WIDTH, HEIGHT, 2, c.enough_area);
        ASSERT_EQ(regions.size(), 1u) << c.name;
        EXPECT_EQ(regions[0], c.expected) << c.name << ": " << regions[0].left << " " << regions[0].top << " "
                                          << regions[0].right << " " << regions[0].bottom;
    }
    // The left half of every row changes, and one cell at the right end of the middle row. The
    // first and the last change, at the top left and the bottom of the left half, already cover
    // more than half the window: the search stops a few rows down, short of the cell at the right.
    const std::vector<sf::Vertex> white = screen(80, 24, sf::Color::White);
    std::vector<sf::Vertex> left_half = white;
    for (int line = 0; line < 24; ++line)
        for (int cell = 0; cell < 80; ++cell)
            if (cell < 40 || (line == 12 && cell == 79))
                for (size_t corner = 0; corner < 4; ++corner)
                    left_half[static_cast<size_t>(line * 80 + cell) * 4 + corner].color = sf::Color::Red;
    EXPECT_EQ(df::priv::findChangedRegions(white, left_half, WIDTH, HEIGHT, 2, half),
              (std::vector<PixelRect>{{0, 0, 513, HEIGHT}}));
    EXPECT_EQ(df::priv::findChangedRegions(white, left_half, WIDTH, HEIGHT, 2, 0),
              (std::vector<PixelRect>{{0, 0, WIDTH, HEIGHT}}));
    // Few changes are still cut in two, however little is enough.
    std::vector<sf::Vertex> after = screen(80, 24, sf::Color::White);
    std::vector<sf::Vertex> before = after;
    for (size_t corner = 0; corner < 4; ++corner) {
        before[corner].color = sf::Color::Red;
        before[before.size() - 1 - corner].color = sf::Color::Red;
    }
    EXPECT_EQ(df::priv::findChangedRegions(before, after, WIDTH, HEIGHT, 2, 1).size(), 2u);
}

}  // namespace
