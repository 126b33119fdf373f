// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the audio file readers must keep as an image calls them, whatever the file: it is the one
// file a sheet names as WAVE, and the image is opened, laid out and read whole, as the player
// would.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Property.h"
#include "disc/DiscSource.h"
#include "disc/ImageDisc.h"

namespace vantor::fuzz {

namespace audiofile {

inline bool Printable(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

inline bool Silent(const std::vector<std::byte>& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::byte b) { return b == std::byte{0}; });
}

inline bool IsRiffWave(std::string_view file) {
    return file.size() >= 12 && file.substr(0, 4) == "RIFF" && file.substr(8, 4) == "WAVE";
}

inline std::uint32_t Le32(std::string_view bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) {
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    }
    return value;
}

// A RIFF WAVE file of CD audio holds its samples as they are played, so what the image plays,
// without the silence that pads its last frame, is a run of the file's bytes that begins a
// "data" chunk and lies within it.
inline bool PlayedFromTheFile(std::string_view file, const std::vector<std::byte>& played) {
    std::size_t length = played.size();
    while (length > 0 && played[length - 1] == std::byte{0}) {
        --length;
    }
    const std::string_view sound(reinterpret_cast<const char*>(played.data()), length);
    for (std::size_t at = file.find(sound, 20); at != std::string_view::npos;
         at = file.find(sound, at + 1)) {
        if (file.substr(at - 8, 4) == "data" && Le32(file.substr(at - 4, 4)) >= length) {
            return true;
        }
    }
    return false;
}

}  // namespace audiofile

// Writes `file` into `folder` with a sheet naming it, then opens, lays out and reads the image.
inline void CheckAudioFile(std::string_view file, const std::filesystem::path& folder,
                           Broken& broken) {
    using namespace audiofile;
    const std::filesystem::path sheet = folder / "image.cue";
    if (!std::filesystem::exists(sheet)) {
        std::ofstream(sheet)
            << "FILE \"audio.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
    }
    {
        std::ofstream out(folder / "audio.wav", std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
    }

    std::ostringstream messages;
    ImageDisc disc(sheet.string(), messages);
    const std::optional<DiscLayout> layout = disc.layout();
    if (!layout) {
        FUZZ_PROPERTY(broken, !disc.problem().empty());
        FUZZ_PROPERTY(broken, Printable(disc.problem()));
        std::vector<std::byte> out(kBytesPerFrame, std::byte{1});
        disc.read(0, 1, out.data());
        FUZZ_PROPERTY(broken, Silent(out));
        return;
    }
    FUZZ_PROPERTY(broken, disc.problem().empty());
    FUZZ_PROPERTY(broken, layout->trackStarts == std::vector<std::int64_t>{0});
    if (!FUZZ_PROPERTY(broken, layout->endFrame > 0)) {
        return;
    }
    if (IsRiffWave(file) &&
        !FUZZ_PROPERTY(broken, static_cast<std::uint64_t>(layout->endFrame - 1) * kBytesPerFrame <
                                   file.size())) {
        return;  // more sound than bytes: reading it all could take any time
    }

    // Read whole (at most the first minutes of a long one, and its last frame), in chunks as the
    // read-ahead does, then the edges beyond the disc.
    constexpr std::int64_t kMostFrames = 4096;
    const auto frames = static_cast<std::size_t>(std::min(layout->endFrame, kMostFrames));
    std::vector<std::byte> played(frames * kBytesPerFrame);
    constexpr std::size_t kChunk = 15;
    bool readsOk = true;
    for (std::size_t at = 0; at < frames; at += kChunk) {
        const std::size_t count = std::min(kChunk, frames - at);
        readsOk =
            disc.read(static_cast<std::int64_t>(at), count, played.data() + at * kBytesPerFrame) &&
            readsOk;
    }
    std::vector<std::byte> last(kBytesPerFrame);
    readsOk = disc.read(layout->endFrame - 1, 1, last.data()) && readsOk;
    if (readsOk && IsRiffWave(file)) {
        FUZZ_PROPERTY(broken, PlayedFromTheFile(file, played));
    }
    std::vector<std::byte> edge(2 * kBytesPerFrame, std::byte{1});
    disc.read(layout->endFrame, 2, edge.data());
    FUZZ_PROPERTY(broken, Silent(edge));
    std::fill(edge.begin(), edge.end(), std::byte{1});
    disc.read(-2, 2, edge.data());
    FUZZ_PROPERTY(broken, Silent(edge));

    // Nothing changed on disk, so it is the same disc. A read that failed (sound that cannot be
    // decoded) may take the disc away at the next look, saying why; one that found the file
    // ending early (its header promised more) leaves the disc as it was, silent there.
    const std::uint64_t generation = disc.generation();
    const std::optional<DiscLayout> again = disc.layout();
    if (readsOk || again) {
        FUZZ_PROPERTY(broken, again == layout);
        FUZZ_PROPERTY(broken, disc.generation() == generation);
    } else {
        FUZZ_PROPERTY(broken, !disc.problem().empty() && Printable(disc.problem()));
    }
}

}  // namespace vantor::fuzz
