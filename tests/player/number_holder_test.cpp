// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "player/NumberHolder.h"

namespace vantor {
namespace {

// The number a holder gives is always what its caption reads as, however it was set, so a
// handler that reads the number sees what the form shows.
TEST(NumberHolderTest, NumberFollowsTheCaptionItWasLastGiven) {
    struct Case {
        const char* caption;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"300000", 300000}, {"0.25", 0.25},       {" 12 ", 12},
        {"", std::nullopt}, {"FF", std::nullopt}, {"The drive is empty", std::nullopt},
        {"-3", -3},
    };
    NumberHolder holder("FF");
    EXPECT_EQ(holder.number(), std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        holder.set(c.caption);
        EXPECT_EQ(holder.caption(), c.caption);
        EXPECT_EQ(holder.number(), c.number);
        EXPECT_FALSE(holder.control().visible);
        EXPECT_EQ(holder.control().caption, c.caption);
    }
}

}  // namespace
}  // namespace vantor
