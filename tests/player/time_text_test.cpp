// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "player/state/TimeText.h"

namespace vantor {
namespace {

// A row for both tests here, which check the two time formatters: whole seconds and the exact text
// they must give. The seconds are printed on a mismatch, so the failing row can be found.
struct SecondsCase {
    long long seconds;
    const char* text;
};

TEST(DurationText, ShowsMinutesAndTwoDigitSeconds) {
    // Below zero clamps to ":00", and minutes never roll over into hours: 7265 = 121 * 60 + 5
    // gives "121:05".
    const SecondsCase cases[] = {
        {-100, ":00"},  {-1, ":00"},     {0, ":00"},      {7, ":07"},       {9, ":09"},
        {10, ":10"},    {45, ":45"},     {59, ":59"},     {60, "1:00"},     {61, "1:01"},
        {69, "1:09"},   {70, "1:10"},    {120, "2:00"},   {125, "2:05"},    {178, "2:58"},
        {600, "10:00"}, {3599, "59:59"}, {3600, "60:00"}, {7265, "121:05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DurationText(c.seconds), c.text) << c.seconds << " s";
    }
}

TEST(RemainingTimeLine, IsEmptyUpToAMinuteAndNamesTheRestAfterwards) {
    // 60 s is the last value with an empty line.
    const SecondsCase cases[] = {
        {-5, ""},
        {0, ""},
        {59, ""},
        {60, ""},
        {61, "  Total time for all songs after this one  1:01"},
        {125, "  Total time for all songs after this one  2:05"},
        {600, "  Total time for all songs after this one  10:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RemainingTimeLine(c.seconds), c.text) << c.seconds << " s";
    }
}

}  // namespace
}  // namespace vantor
