// SPDX-License-Identifier: GPL-3.0-or-later
// Any command text through the command channel to the stand-in device; the input is a script of
// commands, clock ticks and disc changes (MciCommandProperties.h).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "MciCommandProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vantor::fuzz::Broken broken;
    vantor::fuzz::CheckMciScript(std::string_view(reinterpret_cast<const char*>(data), size),
                                 broken);
    broken.abortIfAny();
    return 0;
}
