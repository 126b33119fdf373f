// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of the title service's JSON answers with the choice among what it read; the input
// is the answer's body (MusicBrainzAnswerProperties.h).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "MusicBrainzAnswerProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vantor::fuzz::Broken broken;
    vantor::fuzz::CheckMusicBrainzAnswer(
        std::string_view(reinterpret_cast<const char*>(data), size), broken);
    broken.abortIfAny();
    return 0;
}
