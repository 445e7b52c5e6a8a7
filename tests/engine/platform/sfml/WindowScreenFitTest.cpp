#include <gtest/gtest.h>

#include "platform/sfml/ScreenFit.h"

namespace {

TEST(WindowScreenFit, AWindowBiggerThanItsScreenShrinksToFitWithItsShapeKept) {
    const struct {
        sf::Vector2u wanted;
        sf::Vector2u screen;
        sf::Vector2u fitted;
    } cases[] = {
        {{1024, 768}, {1280, 1024}, {1024, 768}},      // fits: as asked
        {{1280, 1024}, {1280, 1024}, {1280, 1024}},    // just fits
        {{16384, 16384}, {1280, 1024}, {1024, 1024}},  // the height decides
        {{8200, 48}, {1280, 1024}, {1280, 7}},         // the width decides
        {{16384, 1}, {1280, 1024}, {1280, 1}},         // never below one pixel
        {{1, 16384}, {1280, 1024}, {1, 1024}},
        {{16384, 16384}, {0, 0}, {16384, 16384}},  // a screen of unknown size takes any window
    };
    for (const auto& c : cases) {
        EXPECT_EQ(df::priv::fitOnScreen(c.wanted, c.screen), c.fitted)
            << c.wanted.x << " x " << c.wanted.y << " on " << c.screen.x << " x " << c.screen.y;
    }
}

}  // namespace
