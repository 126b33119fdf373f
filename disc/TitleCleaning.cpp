// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/TitleCleaning.h"

#include "disc/TextEncoding.h"

namespace vantor {

namespace {

// Rebuilds a title one character at a time with FirstUtf8Character(), dropping or replacing what
// may not stay; each turn of the loop removes at least one byte, so it ends.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool TurnsTextAround(char32_t point) {
    return (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
}

bool IsControl(char32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F);
}

}  // namespace

std::string CleanTitle(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    while (!text.empty()) {
        const auto [length, point] = FirstUtf8Character(text);
        if (length == 0) {
            clean += kReplacement;
            // One byte only, so that C3 41 keeps its A.
            text.remove_prefix(1);
            continue;
        }
        // Asked before IsControl(), which would drop these three.
        if (point == '\t' || point == '\n' || point == '\r')
            clean += ' ';
        else if (!IsControl(point) && !TurnsTextAround(point))
            clean.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return clean;
}

}  // namespace vantor
