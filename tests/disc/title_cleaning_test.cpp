// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "disc/TitleCleaning.h"

namespace vantor {
namespace {

// The direction controls, made from their bytes so that no literal of this file holds one open.
std::string Utf8(char a, char b, char c) {
    return std::string{a, b, c};
}
// The embeddings, their pop and the overrides are U+202A to U+202E, so only the last byte changes,
// from AA to AE.
const std::string kLre = Utf8('\xE2', '\x80', '\xAA');
const std::string kRle = Utf8('\xE2', '\x80', '\xAB');
const std::string kPdf = Utf8('\xE2', '\x80', '\xAC');
const std::string kLro = Utf8('\xE2', '\x80', '\xAD');
const std::string kRlo = Utf8('\xE2', '\x80', '\xAE');
// The isolates and their pop are U+2066 to U+2069, with last bytes A6 to A9.
const std::string kLri = Utf8('\xE2', '\x81', '\xA6');
const std::string kRli = Utf8('\xE2', '\x81', '\xA7');
const std::string kFsi = Utf8('\xE2', '\x81', '\xA8');
const std::string kPdi = Utf8('\xE2', '\x81', '\xA9');

// Only the control character itself goes: after the escape is dropped, "]0;pwned" stays as
// ordinary text. Tab, carriage return and line feed each become one space, so "\r\n" leaves two.
// Malformed input is replaced byte by byte: the two bytes of the cut character give two U+FFFD.
TEST(CleanTitle, KeepsTextAndDropsWhatCouldSteerAroundIt) {
    const struct {
        const char* name;
        std::string text;
        const char* clean;
    } cases[] = {
        {"plain", "Morning Bells", "Morning Bells"},
        {"accents and other scripts", "Cr\u00e8me \u65e5\u672c \u0627\u0644\u0639",
         "Cr\u00e8me \u65e5\u672c \u0627\u0644\u0639"},
        {"a terminal's escape and bell", "esc\033]0;pwned\007x", "esc]0;pwnedx"},
        {"C1 controls", "a\u0085b\u009bc", "abc"},
        {"DEL and NUL", "a\177b", "ab"},
        {"tabs and line ends part words", "One\tTwo\r\nThree", "One Two  Three"},
        {"a right-to-left override", kRlo + "knab", "knab"},
        {"embeddings and pop", kLre + "a" + kRle + "b" + kPdf + "c" + kLro + "d", "abcd"},
        {"isolates", kLri + "x" + kRli + "y" + kFsi + "z" + kPdi, "xyz"},
        {"direction marks stay", "a\u200Fb", "a\u200Fb"},
        {"a stray byte", "Caf\xE9", "Caf\uFFFD"},
        {"a cut character", "ab\xE2\x82", "ab\uFFFD\uFFFD"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        // A failed row is reported by its name and the loop goes on to the next.
        EXPECT_EQ(CleanTitle(c.text), c.clean) << c.name;
    }
}

}  // namespace
}  // namespace vantor
