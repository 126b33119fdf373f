// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ColourBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace vantor {
namespace {

// Checks the colour bar column by column against a short table of key colours instead of a stored
// picture. The first test pins the columns where each colour is held, and the ramp test walks the
// gap between one table entry and the next. Another test looks at every column by itself. The last
// compares each pixel of the image with ColourBarColumn, so what is shown for the columns holds
// for the picture too.
struct HeldColour {
    const char* name;
    int first;
    int last;
    Rgb colour;
};

// Both column numbers are inclusive. Entries must stay in ascending order, because the ramp test
// runs from the last column of one to the first of the next, such as 35 to 113 between red and
// yellow.
const HeldColour kHeldColours[] = {
    {"red", 0, 35, {255, 0, 0}},       {"yellow", 113, 115, {255, 255, 0}},
    {"green", 194, 203, {0, 255, 0}},  {"cyan", 290, 293, {0, 255, 255}},
    {"blue", 389, 400, {0, 0, 255}},   {"magenta", 500, 503, {255, 0, 255}},
    {"pink", 549, 575, {255, 0, 143}},
};

::testing::AssertionResult Is(const Rgb& actual, const Rgb& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    // The int{} makes each channel print as a number, where a byte-sized type would print as a
    // character.
    return ::testing::AssertionFailure()
           << "(" << int{actual.r} << "," << int{actual.g} << "," << int{actual.b} << ")";
}

TEST(ColourBar, HoldsEachKeyColourOverItsColumnsAndOnlyThere) {
    for (const HeldColour& held : kHeldColours) {
        for (int x = held.first; x <= held.last; ++x)
            EXPECT_TRUE(Is(ColourBarColumn(x), held.colour)) << held.name << " at column " << x;
        // Red starts at column 0 and pink ends at the last column, so these two have no neighbour
        // on that side to compare with.
        if (held.first > 0) {
            EXPECT_FALSE(ColourBarColumn(held.first - 1) == held.colour) << held.name;
        }
        if (held.last < kColourBarWidth - 1) {
            EXPECT_FALSE(ColourBarColumn(held.last + 1) == held.colour) << held.name;
        }
    }
}

TEST(ColourBar, EveryColumnIsAFullStrengthHue) {
    for (int x = 0; x < kColourBarWidth; ++x) {
        const Rgb c = ColourBarColumn(x);
        // Full strength means one channel at 255 and one at 0, with the third free: pink, (255, 0,
        // 143), passes.
        const int high = std::max({c.r, c.g, c.b});
        const int low = std::min({c.r, c.g, c.b});
        EXPECT_EQ(high, 255) << "column " << x;
        EXPECT_EQ(low, 0) << "column " << x;
    }
}

// Between two key colours exactly one channel moves, always the same way, by at most about 16.
TEST(ColourBar, RampsBetweenKeyColoursStepOneChannelMonotonically) {
    for (std::size_t i = 0; i + 1 < std::size(kHeldColours); ++i) {
        const HeldColour& from = kHeldColours[i];
        const HeldColour& to = kHeldColours[i + 1];
        int previousDirection = 0;
        // Starting on the last held column makes the first step away from the key colour count,
        // and the final pair ends on the first column of the next one.
        for (int x = from.last; x < to.first; ++x) {
            const Rgb a = ColourBarColumn(x);
            const Rgb b = ColourBarColumn(x + 1);
            const int dr = b.r - a.r;
            const int dg = b.g - a.g;
            const int db = b.b - a.b;
            const int moving = (dr != 0 ? 1 : 0) + (dg != 0 ? 1 : 0) + (db != 0 ? 1 : 0);
            EXPECT_LE(moving, 1) << "column " << x + 1;
            // With at most one channel moving, the sum is that channel's signed change. From red
            // to yellow only green rises, so it is never negative there.
            const int delta = dr + dg + db;
            EXPECT_LE(std::abs(delta), 17) << "column " << x + 1;
            // Neighbouring columns may be equal. Such a step has no direction and leaves the
            // remembered one alone.
            if (delta != 0) {
                const int direction = delta > 0 ? 1 : -1;
                if (previousDirection != 0) {
                    EXPECT_EQ(direction, previousDirection) << "column " << x + 1;
                }
                previousDirection = direction;
            }
        }
        EXPECT_NE(previousDirection, 0) << from.name << " to " << to.name << " never changes";
    }
}

TEST(ColourBar, ImageShowsTheSweepOnEveryRow) {
    const QImage image = ColourBarImage();
    ASSERT_EQ(image.width(), 576);
    ASSERT_EQ(image.height(), 34);
    EXPECT_EQ(image.depth(), 24);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const Rgb expected = ColourBarColumn(x);
            ASSERT_EQ(qRed(pixel), expected.r) << x << "," << y;
            ASSERT_EQ(qGreen(pixel), expected.g) << x << "," << y;
            ASSERT_EQ(qBlue(pixel), expected.b) << x << "," << y;
        }
    }
    // One element for each pixel, 19584 in all.
    EXPECT_EQ(ColourBarPixels().size(), std::size_t{576 * 34});
}

}  // namespace
}  // namespace vantor
