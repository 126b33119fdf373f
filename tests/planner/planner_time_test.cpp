// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>

#include "planner/PlannerTime.h"

namespace vantor {
namespace {

TEST(PlannerTimeText, ShowsMinutesAndTwoDigitSeconds) {
    // The sign stands before the whole time, so -65 is "-1:05". LLONG_MIN has no positive
    // counterpart in long long; its size is 153722867280912930 minutes and 8 seconds.
    const struct {
        long long seconds;
        const char* text;
    } cases[] = {
        {0, "0:00"},
        {9, "0:09"},
        {59, "0:59"},
        {60, "1:00"},
        {125, "2:05"},
        {2700, "45:00"},
        {6000, "100:00"},
        {-1, "-0:01"},
        {-65, "-1:05"},
        {-600, "-10:00"},
        {LLONG_MIN, "-153722867280912930:08"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlannerTimeText(c.seconds), c.text) << c.seconds;
    }
}

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
    // Near 1e15 a double still holds halves exactly, so the last case is a true tie and goes to
    // the even 1e15.
    const struct {
        double value;
        double rounded;
    } cases[] = {
        {0.5, 0},   {1.5, 2}, {2.5, 2}, {3.5, 4},   {-0.5, 0}, {-1.5, -2},
        {-2.5, -2}, {2.4, 2}, {2.6, 3}, {-2.6, -3}, {7, 7},    {1e15 + 0.5, 1e15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
    }
}

TEST(ReadPlannerTime, ReadsMinutesAndSecondsAroundTheFirstColon) {
    const struct {
        const char* text;
        bool valid;
        double seconds;
    } cases[] = {
        {"2:04 ", true, 124},
        {"2:04\t", true, 124},
        {" 2: 04 ", true, 124},  // spaces before either number are skipped
        {"x:10 ", true, 10},     // no minutes read as 0
        {":30 ", true, 30},
        {"2:", true, 120},
        {"1:02:03 ", true, 62},  // only the first colon splits
        {"0:59 ", true, 59},
        {"2.5:00 ", true, 150},
        {"2:60 ", false, 0},
        {"2:75 ", false, 0},
        {"204 ", false, 0},  // no colon
        {" ", false, 0},
        {"", false, 0},
        {"99999999999:00 ", false, 0},
        {"-99999999999:00 ", false, 0},
        {"35791394:07 ", true, 2147483647},
        {"35791394:08 ", false, 0},
        // A minus sign in either field would take time off the totals.
        {"-1:00 ", false, 0},
        {"2:-05 ", false, 0},
        {"-0:30 ", false, 0},
        // Digits of another script, which the lenient reading would take as 0:00.
        {"\u0661:\u0663\u0660 ", false, 0},  // Arabic-Indic 1:30
        {"2:\u0f24\u0f24 ", false, 0},       // Tibetan seconds
        {"\uff12:\uff10\uff14 ", false, 0},  // full-width 2:04
        {"\U0001D7D0:00 ", false, 0},        // mathematical bold 2
        {"2:04 \u00e9t\u00e9 ", true, 124},  // other letters are not digits
        {"\u0660", false, 0},                // no colon either
        {"\xd9:\x30 ", true, 0},             // a broken sequence is no digit: lenient 0:00
    };
    for (const auto& c : cases) {
        const PlannerTime time = ReadPlannerTime(c.text);
        EXPECT_EQ(time.valid, c.valid) << '"' << c.text << '"';
        if (c.valid) {
            EXPECT_EQ(time.seconds(), c.seconds) << '"' << c.text << '"';
        }
    }
}

}  // namespace
}  // namespace vantor
