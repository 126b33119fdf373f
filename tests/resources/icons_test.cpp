// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "resources/ProgramIcons.h"

namespace vantor {
namespace {

struct IconCase {
    const char* name;
    QImage (*draw)(int);
};

// Each drawing fills the requested size: something opaque in the middle, nothing in a corner.
TEST(ProgramIcons, DrawAtEveryRequestedSize) {
    const IconCase icons[] = {{"player", &PlayerIconImage}, {"planner", &PlannerIconImage}};
    for (const IconCase& icon : icons) {
        for (int size : {16, 32, 48, 256}) {
            const QImage image = icon.draw(size);
            ASSERT_EQ(image.size(), QSize(size, size)) << icon.name;
            EXPECT_TRUE(image.hasAlphaChannel()) << icon.name;
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << icon.name << " " << size;
            // Scales a point of a 32-pixel grid, a little left of the middle: (10, 16) at 32
            // becomes (5, 8) at 16 and (80, 128) at 256.
            const QPoint nearCentre(size * 10 / 32, size / 2);
            EXPECT_EQ(qAlpha(image.pixel(nearCentre)), 255) << icon.name << " " << size;
        }
    }
}

TEST(ProgramIcons, PlayerAndPlannerDiffer) {
    EXPECT_NE(PlayerIconImage(32), PlannerIconImage(32));
}

}  // namespace
}  // namespace vantor
