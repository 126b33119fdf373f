// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// One character read from the start of a UTF-8 text.
struct Utf8Character {
    std::size_t length = 0;  // in bytes; 0 when the text does not start with a well-formed one
    char32_t point = 0;
};

// The character at the start of `text`: ASCII or a well-formed multi-byte form (no stray
// continuation byte, no overlong form, no surrogate, nothing past U+10FFFF); else length 0.
Utf8Character FirstUtf8Character(std::string_view text);

// Whether `text` is well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing past U+10FFFF. Plain ASCII is.
bool IsUtf8(std::string_view text);

// `text` read as Latin-1 (ISO 8859-1: each byte its own code point), in UTF-8.
std::string Latin1ToUtf8(std::string_view text);

// `text` as it is when it is UTF-8, else read as Latin-1: what a text of unknown encoding from a
// sheet or a tag most likely says.
std::string Utf8OrLatin1(std::string_view text);

// A text that starts with a UTF-16 byte-order mark (FF FE: little-endian, FE FF: big-endian), in
// UTF-8 without the mark; nullopt for a text without one. A surrogate without its pair and an odd
// last byte read as U+FFFD.
std::optional<std::string> Utf16WithBomToUtf8(std::string_view text);

}  // namespace vantor
