// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantor {

// `text` as one line of printable text: printable ASCII and well-formed UTF-8 characters are kept,
// every other byte (controls, line ends, tabs, stray bytes of a binary file) becomes "\xNN".
std::string PrintableText(std::string_view text);

// The longest start of `text` of at most `bytes` bytes that does not cut a UTF-8 character.
std::string_view CutToBytes(std::string_view text, std::size_t bytes);

}  // namespace vantor
