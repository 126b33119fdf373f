/*
 * Checks, over a table of byte strings, that IsUtf8 tells well-formed UTF-8 from other bytes, and
 * that Utf8OrLatin1 returns the former unchanged and converts the rest from Latin-1. Both
 * functions run on the same bytes, so a row ties the verdict to the conversion. A separate test
 * sends the bytes 1 to 255 through Latin1ToUtf8.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "disc/TextEncoding.h"

namespace vantor {
namespace {

struct EncodingCase {
    const char* name;
    std::string bytes;
    bool utf8;
    std::string asUtf8;  // what Utf8OrLatin1 gives
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const EncodingCase& c, std::ostream* os) {
    *os << c.name;
}

class TextEncodingOf : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(TextEncodingOf, Text) {
    const EncodingCase& c = GetParam();
    EXPECT_EQ(IsUtf8(c.bytes), c.utf8);
    EXPECT_EQ(Utf8OrLatin1(c.bytes), c.asUtf8);
}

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

TEST(TextEncoding, Latin1ToUtf8TakesEveryByteAsItsOwnCodePoint) {
    std::string all;
    // The counter is an int because a char could not reach 256 to end the loop.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Latin1ToUtf8(all);
    EXPECT_TRUE(IsUtf8(utf8));
    // Bytes 1 to 127 stay one byte each and 128 to 255 become two, 383 in all; the last, 0xFF,
    // becomes C3 BF.
    EXPECT_EQ(utf8.size(), 127u + 2u * 128u);
    EXPECT_EQ(utf8.substr(utf8.size() - 2), "\xC3\xBF");
}

}  // namespace
}  // namespace vantor
