#include <gtest/gtest.h>

#include "disc/TitleCleaning.h"

namespace vantor {
namespace {

TEST(CleanTitle, KeepsTextAndDropsWhatCouldSteerAroundIt) {
    const struct {
        const char* name;
        const char* text;
        const char* clean;
    } cases[] = {
        {"plain", "Morning Bells", "Morning Bells"},
        {"accents and other scripts", "Cr\u00e8me \u65e5\u672c \u0627\u0644\u0639",
         "Cr\u00e8me \u65e5\u672c \u0627\u0644\u0639"},
        {"a terminal's escape and bell", "esc\033]0;pwned\007x", "esc]0;pwnedx"},
        {"C1 controls", "a\u0085b\u009bc", "abc"},
        {"DEL and NUL", "a\177b", "ab"},
        {"tabs and line ends part words", "One\tTwo\r\nThree", "One Two  Three"},
        {"a right-to-left override", "\u202Eknab", "knab"},
        {"embeddings and pop", "\u202Aa\u202Bb\u202Cc\u202Dd", "abcd"},
        {"isolates", "\u2066x\u2067y\u2068z\u2069", "xyz"},
        {"direction marks stay", "a\u200Fb", "a\u200Fb"},
        {"a stray byte", "Caf\xE9", "Caf\uFFFD"},
        {"a cut character", "ab\xE2\x82", "ab\uFFFD\uFFFD"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CleanTitle(c.text), c.clean) << c.name;
    }
}

}  // namespace
}  // namespace vantor
