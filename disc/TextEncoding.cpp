// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/TextEncoding.h"

namespace vantor {

// Checks and converts text encodings. FirstUtf8Character() decodes one character and reports
// failure, an empty text included, as length 0; IsUtf8() steps through a text on that length, and
// Utf8OrLatin1() falls back to Latin1ToUtf8() when it fails. Utf16WithBomToUtf8() goes the other
// way, from code points to bytes, through AppendUtf8(). No state is shared between calls.
Utf8Character FirstUtf8Character(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {1, lead};
    }
    std::size_t length = 0;
    char32_t point = 0;
    // C0 and C1 could only start overlong forms, and F5 and up would pass U+10FFFF, so these leads
    // fall through to the refusal with the continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07u;
    } else {
        return {};
    }
    if (text.size() < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {};
        }
        point = (point << 6) | (byte(i) & 0x3Fu);
    }
    // The lead's range alone does not settle this: E0 80 80 has proper continuation bytes but
    // comes to 0, below 0x800, and F4 90 80 80 comes to 0x110000.
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return {};
    }
    return {length, point};
}

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = FirstUtf8Character(text).length;
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            // E9 becomes C3 A9: its top two bits go into the first byte, the low six into the
            // second.
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

std::string Utf8OrLatin1(std::string_view text) {
    return IsUtf8(text) ? std::string(text) : Latin1ToUtf8(text);
}

namespace {

void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace

std::optional<std::string> Utf16WithBomToUtf8(std::string_view text) {
    if (text.size() < 2) {
        return std::nullopt;
    }
    const auto byte = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(text[i]));
    };
    bool little = false;
    if (byte(0) == 0xFF && byte(1) == 0xFE) {
        little = true;
    } else if (byte(0) != 0xFE || byte(1) != 0xFF) {
        return std::nullopt;
    }
    constexpr char32_t kReplacement = 0xFFFD;
    const auto unit = [&](std::size_t i) -> char32_t {
        return little ? byte(i) | (byte(i + 1) << 8u) : (byte(i) << 8u) | byte(i + 1);
    };
    std::string out;
    out.reserve(text.size() / 2);
    std::size_t i = 2;
    for (; i + 1 < text.size(); i += 2) {
        const char32_t first = unit(i);
        // The pair's second unit must lie wholly in the text before unit(i + 2) may read it.
        if (first >= 0xD800 && first <= 0xDBFF && i + 3 < text.size()) {
            const char32_t second = unit(i + 2);
            if (second >= 0xDC00 && second <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra step of 2 passes
                // the low surrogate; the loop's own passes the high one.
                AppendUtf8(out, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
                i += 2;
                continue;
            }
        }
        // Just this unit is used up, so whatever follows a lone surrogate is still read in its own
        // right.
        AppendUtf8(out, first >= 0xD800 && first <= 0xDFFF ? kReplacement : first);
    }
    if (i < text.size()) {
        AppendUtf8(out, kReplacement);
    }
    return out;
}

}  // namespace vantor
