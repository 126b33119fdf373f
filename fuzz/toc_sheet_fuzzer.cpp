// SPDX-License-Identifier: GPL-3.0-or-later
// The TOC reader with its layout; the input is the TOC's text (TocSheetProperties.h).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "TocSheetProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vantor::fuzz::Broken broken;
    vantor::fuzz::CheckTocSheet(std::string_view(reinterpret_cast<const char*>(data), size),
                                broken);
    broken.abortIfAny();
    return 0;
}
