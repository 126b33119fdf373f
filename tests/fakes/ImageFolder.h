// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "fakes/SoundFiles.h"
#include "fakes/TempFolder.h"

namespace vantor::discfiles {

// A file's bytes, made only when its case runs: gtest builds the tables of cases in every test
// process, and building them all whole there costs more than any one case.
using Bytes = std::function<std::vector<std::byte>()>;
using Files = std::vector<std::pair<std::string, Bytes>>;

// One audio track from the start of the file before it.
inline constexpr const char* kOneTrack = "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";

// Lays out an image in `folder`: its files, and the sheet as "disc.cue".
inline void WriteImage(const TempFolder& folder, const Files& files, const std::string& sheet) {
    for (const auto& [name, bytes] : files) {
        folder.write(name, bytes());
    }
    folder.write("disc.cue", sheet);
}

// The bytes of a sound file of `samples` as libsndfile writes it in `shape`.
inline std::vector<std::byte> SoundFileBytes(const std::vector<std::byte>& samples,
                                             const SoundShape& shape = {}) {
    TempFolder folder;
    const std::string path = folder.path("sound");
    WriteSoundFile(path, samples, shape);
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::byte> result(bytes.size());
    std::memcpy(result.data(), bytes.data(), bytes.size());
    return result;
}

}  // namespace vantor::discfiles
