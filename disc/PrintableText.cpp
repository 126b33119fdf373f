// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/PrintableText.h"

#include <cstdio>

#include "disc/TextEncoding.h"

namespace vantor {

namespace {

// The length of the well-formed UTF-8 character of a printable code point at the start of `text`,
// or 0.
std::size_t PrintableUtf8Length(std::string_view text) {
    const auto [length, point] = FirstUtf8Character(text);
    const auto within = [point = point](char32_t first, char32_t last) {
        return point >= first && point <= last;
    };
    // Not characters, or invisible ones that change how the text around them shows (the C1
    // controls, the zero-width and direction marks, the line and paragraph separators).
    const bool unprintable = length < 2 || within(0x80, 0x9F) || within(0x200B, 0x200F) ||
                             within(0x2028, 0x202E) || within(0x2060, 0x206F) || point == 0xFEFF ||
                             within(0xFFF9, 0xFFFB) || (point & 0xFFFE) == 0xFFFE;
    return unprintable ? 0 : length;
}

}  // namespace

std::string PrintableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (const std::size_t length = PrintableUtf8Length(text.substr(i))) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(c));
        out += escaped;
        ++i;
    }
    return out;
}

std::string_view CutToBytes(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) {
        return text;
    }
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

}  // namespace vantor
