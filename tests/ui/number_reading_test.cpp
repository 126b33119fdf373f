// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "ui/NumberReading.h"

namespace vantor {
namespace {

// Runs three number helpers over tables of texts and expected results. StrictNumber must account
// for the whole text apart from surrounding spaces and otherwise yields no value, so a failed
// reading stays distinct from a real 0. LenientNumber takes the longest numeric start it finds and
// falls back to 0, while NumberText goes the other way, from value to text. Each check prints its
// input, since one loop covers a whole table.
TEST(StrictNumber, ReadsAWholeDecimalNumber) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"120", 120},
        {"0", 0},
        {"  42 ", 42},
        {"-3", -3},
        {"+7", 7},
        {"0.25", 0.25},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"2E-1", 0.2},
        {"007", 7},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e999", std::nullopt},
        {"The drive is empty", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrictNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(LenientNumber, ReadsTheNumericPrefixAfterLeadingSpaces) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {" 5", 5},
        {"12", 12},
        {"  12abc", 12},
        {"- 3", 0},
        {"-4", -4},
        {"abc", 0},
        {"", 0},
        {"   ", 0},
        {"3.5x", 3.5},
        {"1e2x", 100},
        {"1e", 1},
        {"12:34", 12},
        {"1e999:00", HUGE_VAL},
        {"-1e999", -HUGE_VAL},
        {"1e-999", 0},
        {"0.0001e-400", 0},
        {"0.5e400", HUGE_VAL},
    };
    // The comparison is exact, which also suits the overflow rows because an infinity equals
    // itself. In "1e" the exponent has no digits, so reading stops before the "e" and gives 1.
    for (const auto& c : cases) {
        EXPECT_EQ(LenientNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberText, WritesDefaultFormatting) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {12, "12"},
        {-3, "-3"},
        {0.5, "0.5"},
        {2.25, "2.25"},
        {1234567, "1234567"},
        {-0.125, "-0.125"},
        {3600000, "3600000"},
    };
    // Negative zero must lose its sign, and 1234567 must keep all seven digits, where a stream's
    // default precision of six would give 1.23457e+06.
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText(c.value), c.text) << c.value;
    }
}

}  // namespace
}  // namespace vantor
