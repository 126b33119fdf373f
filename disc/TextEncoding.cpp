/*
 * Decodes UTF-8 strictly, one character at a time, and falls back to Latin-1 for text that fails.
 * A length of 0 marks empty or malformed input, which is what ends the loop in IsUtf8().
 */
#include "disc/TextEncoding.h"

namespace vantor {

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
    // 0xC0 and 0xC1 are left out, since they could only begin overlong forms of ASCII.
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
        // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0xE9.
        point = (point << 6) | (byte(i) & 0x3Fu);
    }
    // Rejects overlong forms, such as E0 80 80, which decodes to 0, as well as surrogates.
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
            // 0xE9 becomes C3 A9.
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

// One malformed byte makes the whole text Latin-1, including any valid UTF-8 sequences in it.
std::string Utf8OrLatin1(std::string_view text) {
    return IsUtf8(text) ? std::string(text) : Latin1ToUtf8(text);
}

}  // namespace vantor
