// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "disc/TextEncoding.h"

namespace vantor {
namespace {

// Checks how text of unknown encoding is recognised and turned into UTF-8. One table runs the same
// bytes through IsUtf8 and Utf8OrLatin1, a second one feeds Utf16WithBomToUtf8, and the last test
// sends the byte values from 1 to 255 through Latin1ToUtf8. The expected results are spelled as
// bytes, so the encoding of this source does not matter.
struct EncodingCase {
    const char* name;
    std::string bytes;
    bool utf8;
    std::string asUtf8;  // what Utf8OrLatin1 gives
};

void PrintTo(const EncodingCase& c, std::ostream* os) {
    *os << c.name;
}

class TextEncodingOf : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(TextEncodingOf, Text) {
    const EncodingCase& c = GetParam();
    EXPECT_EQ(IsUtf8(c.bytes), c.utf8);
    EXPECT_EQ(Utf8OrLatin1(c.bytes), c.asUtf8);
}

// One bad sequence makes the whole string Latin-1, with no repair of single bytes: in "CutShort"
// the bytes E2 82 become C3 A2 and C2 82, one character for each byte. Valid UTF-8 comes back
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextEncodingOf,
    ::testing::Values(EncodingCase{"Ascii", "Tin Whistle", true, "Tin Whistle"},
                      EncodingCase{"Empty", "", true, ""},
                      EncodingCase{"TwoByteUtf8", "Caf\xC3\xA9", true, "Caf\xC3\xA9"},
                      EncodingCase{"ThreeAndFourByteUtf8", "\xE2\x82\xAC \xF0\x9F\x8E\xB5", true,
                                   "\xE2\x82\xAC \xF0\x9F\x8E\xB5"},
                      EncodingCase{"Latin1", "Caf\xE9 M\xFCller", false,
                                   "Caf\xC3\xA9 M\xC3\xBC"
                                   "ller"},
                      EncodingCase{"Latin1AtTheEnd", "Ol\xE9", false, "Ol\xC3\xA9"},
                      // Bytes a UTF-8 reader would take wrongly if it were lax.
                      EncodingCase{"OverlongSlash", "a\xC0\xAF", false, "a\xC3\x80\xC2\xAF"},
                      EncodingCase{"Surrogate", "\xED\xA0\x80", false, "\xC3\xAD\xC2\xA0\xC2\x80"},
                      EncodingCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", false,
                                   "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
                      EncodingCase{"CutShort", "ab\xE2\x82", false, "ab\xC3\xA2\xC2\x82"},
                      EncodingCase{"StrayContinuation", "\xA9 2024", false, "\xC2\xA9 2024"}),
    [](const auto& test) { return std::string(test.param.name); });

struct Utf16Case {
    const char* name;
    std::string bytes;
    // No value means the bytes do not start with a UTF-16 mark; a mark with nothing after it gives
    // an empty string instead, as "MarkAlone" shows.
    std::optional<std::string> utf8;
};

void PrintTo(const Utf16Case& c, std::ostream* os) {
    *os << c.name;
}

class Utf16Of : public ::testing::TestWithParam<Utf16Case> {};

// Rows with zero bytes pass their length, since a plain literal would end at the first one. In
// "LoneSurrogateAndOddByte" the 7 bytes are the mark, D83C without its partner, "a" and half a
// unit, so a replacement character stands on each side of the "a".
TEST_P(Utf16Of, Text) {
    EXPECT_EQ(Utf16WithBomToUtf8(GetParam().bytes), GetParam().utf8);
}

// U+00E9, U+20AC and U+1F3B5 (a surrogate pair) in both byte orders; what is not UTF-16 with a
// mark is left to the other readers.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16Of,
    ::testing::Values(Utf16Case{"LittleEndian",
                                std::string("\xFF\xFE"
                                            "C\0\xE9\0 \0\xAC\x20\x3C\xD8\xB5\xDF",
                                            14),
                                "C\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x8E\xB5"},
                      Utf16Case{"BigEndian",
                                std::string("\xFE\xFF\0C\0\xE9\0 \x20\xAC\xD8\x3C\xDF\xB5", 14),
                                "C\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x8E\xB5"},
                      Utf16Case{"MarkAlone", "\xFF\xFE", ""},
                      Utf16Case{"LoneSurrogateAndOddByte",
                                std::string("\xFF\xFE\x3C\xD8"
                                            "a\0b",
                                            7),
                                "\xEF\xBF\xBD"
                                "a\xEF\xBF\xBD"},
                      Utf16Case{"LowSurrogateFirst", std::string("\xFE\xFF\xDF\xB5\xD8\x3C", 6),
                                "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      Utf16Case{"NoMark", std::string("C\0a\0", 4), std::nullopt},
                      Utf16Case{"Utf8Mark", "\xEF\xBB\xBFTITLE", std::nullopt},
                      Utf16Case{"Empty", "", std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(TextEncoding, Latin1ToUtf8TakesEveryByteAsItsOwnCodePoint) {
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Latin1ToUtf8(all);
    EXPECT_TRUE(IsUtf8(utf8));
    // Values 1 to 127 stay one byte and the 128 values from 128 to 255 take two, so 127 + 256 =
    // 383 bytes.
    EXPECT_EQ(utf8.size(), 127u + 2u * 128u);
    // The last input byte is FF, code point U+00FF, which UTF-8 writes as C3 BF.
    EXPECT_EQ(utf8.substr(utf8.size() - 2), "\xC3\xBF");
}

}  // namespace
}  // namespace vantor
