// SPDX-License-Identifier: GPL-3.0-or-later
// The CUE sheet reader with its timeline; the input is the sheet's text (CueSheetProperties.h).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "CueSheetProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vantor::fuzz::Broken broken;
    vantor::fuzz::CheckCueSheet(std::string_view(reinterpret_cast<const char*>(data), size),
                                broken);
    broken.abortIfAny();
    return 0;
}
