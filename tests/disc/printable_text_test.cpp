// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "disc/PrintableText.h"

namespace vantor {
namespace {

struct PrintableCase {
    const char* name;
    std::string bytes;
    std::string printed;
};

class PrintableTextOf : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableTextOf, Text) {
    EXPECT_EQ(PrintableText(GetParam().bytes), GetParam().printed);
}

// A reason goes to a terminal: nothing in it may move the cursor, hide text or turn it around.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintableTextOf,
    ::testing::Values(PrintableCase{"Ascii", "no disc: a.bin", "no disc: a.bin"},
                      PrintableCase{"ControlsAndLineEnds", "a\tb\r\n\x1B[2J\x7F",
                                    "a\\x09b\\x0D\\x0A\\x1B[2J\\x7F"},
                      PrintableCase{"Accents", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5",
                                    "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5"},
                      PrintableCase{"C1Control", "\xC2\x85", "\\xC2\\x85"},
                      // An override left open is the case itself, not a slip in the source.
                      PrintableCase{"RightToLeftOverride",
                                    "a\xE2\x80\xAE"  // NOLINT(misc-misleading-bidirectional)
                                    "b",
                                    "a\\xE2\\x80\\xAEb"},
                      PrintableCase{"ZeroWidthSpace", "\xE2\x80\x8B", "\\xE2\\x80\\x8B"},
                      PrintableCase{"ByteOrderMark", "\xEF\xBB\xBFx", "\\xEF\\xBB\\xBFx"},
                      PrintableCase{"Overlong", "\xC0\xAF", "\\xC0\\xAF"},
                      PrintableCase{"Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
                      PrintableCase{"CutShort", "\xE2\x82", "\\xE2\\x82"},
                      PrintableCase{"Latin1Byte", "Caf\xE9", "Caf\\xE9"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(CutToBytes, NeverCutsACharacterInTwo) {
    const std::string text =
        "ab\xC3\xA9"
        "c";  // "abéc": é is bytes 2 and 3
    EXPECT_EQ(CutToBytes(text, 3), "ab");
    EXPECT_EQ(CutToBytes(text, 4), "ab\xC3\xA9");
    EXPECT_EQ(CutToBytes(text, 99), text);
}

}  // namespace
}  // namespace vantor
