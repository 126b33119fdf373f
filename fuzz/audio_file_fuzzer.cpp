// SPDX-License-Identifier: GPL-3.0-or-later
// The audio file readers as an image calls them; the input is the audio file
// (AudioFileProperties.h).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "AudioFileProperties.h"
#include "fakes/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vantor::TempFolder kFolder;
    vantor::fuzz::Broken broken;
    vantor::fuzz::CheckAudioFile(std::string_view(reinterpret_cast<const char*>(data), size),
                                 kFolder.path(), broken);
    broken.abortIfAny();
    return 0;
}
