// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "disc/DiscSource.h"

namespace vantor::discfiles {

// Frames of sound in which every stereo sample says where it comes from and none is silence:
// the left sample is the frame number (mod 65536), the right one is tag * 1024 + sample index + 1.
inline std::vector<std::byte> PatternFrame(int tag, std::int64_t frame) {
    std::vector<std::byte> bytes(kBytesPerFrame);
    for (int s = 0; s < 588; ++s) {
        std::byte* p = bytes.data() + s * 4;
        const auto left = static_cast<std::uint16_t>(frame);
        const auto right = static_cast<std::uint16_t>(tag * 1024 + s + 1);
        p[0] = std::byte(left & 0xFF);
        p[1] = std::byte(left >> 8);
        p[2] = std::byte(right & 0xFF);
        p[3] = std::byte(right >> 8);
    }
    return bytes;
}

// Frames 0 .. frames-1 of PatternFrame(tag, ...), one after another.
inline std::vector<std::byte> PatternFrames(int tag, std::int64_t frames) {
    std::vector<std::byte> bytes;
    bytes.reserve(static_cast<std::size_t>(frames) * kBytesPerFrame);
    for (std::int64_t f = 0; f < frames; ++f) {
        const auto frame = PatternFrame(tag, f);
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    return bytes;
}

// `count` bytes of `value` (stands for data sectors, which must never be heard).
inline std::vector<std::byte> Filled(std::size_t count, unsigned char value = 0xDA) {
    return std::vector<std::byte>(count, std::byte(value));
}

inline std::vector<std::byte> Joined(std::initializer_list<std::vector<std::byte>> parts) {
    std::vector<std::byte> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

inline void AppendLe(std::vector<std::byte>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(std::byte((value >> (8 * i)) & 0xFF));
    }
}

inline void AppendTag(std::vector<std::byte>& out, std::string_view tag) {
    for (char c : tag) {
        out.push_back(std::byte(c));
    }
}

// How a test WAV file is written; the defaults make CD audio.
struct WavShape {
    std::uint16_t format = 1;
    std::uint16_t channels = 2;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    bool extensible = false;         // WAVE_FORMAT_EXTENSIBLE with `format` as the sub-format
    bool chunkBefore = false;        // an odd-sized LIST chunk before "fmt " (tests padding)
    bool chunkAfter = false;         // a chunk after the samples
    std::int64_t dataSizeExtra = 0;  // added to the declared data size (a cut-short file)
};

inline std::vector<std::byte> WavBytes(const std::vector<std::byte>& samples, WavShape shape = {}) {
    std::vector<std::byte> out;
    AppendTag(out, "RIFF");
    AppendLe(out, 0, 4);  // patched below
    AppendTag(out, "WAVE");
    if (shape.chunkBefore) {
        AppendTag(out, "LIST");
        AppendLe(out, 5, 4);
        AppendTag(out, "INFOx");
        out.push_back(std::byte(0));  // pad byte
    }
    AppendTag(out, "fmt ");
    AppendLe(out, shape.extensible ? 40 : 16, 4);
    AppendLe(out, shape.extensible ? 0xFFFE : shape.format, 2);
    AppendLe(out, shape.channels, 2);
    AppendLe(out, shape.rate, 4);
    const std::uint32_t align = std::uint32_t{shape.channels} * shape.bits / 8;
    AppendLe(out, shape.rate * align, 4);
    AppendLe(out, align, 2);
    AppendLe(out, shape.bits, 2);
    if (shape.extensible) {
        AppendLe(out, 22, 2);
        AppendLe(out, shape.bits, 2);
        AppendLe(out, 3, 4);  // front left and right
        AppendLe(out, shape.format, 2);
        const unsigned char guidRest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                            0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        for (unsigned char b : guidRest) {
            out.push_back(std::byte(b));
        }
    }
    AppendTag(out, "data");
    AppendLe(
        out,
        static_cast<std::uint32_t>(static_cast<std::int64_t>(samples.size()) + shape.dataSizeExtra),
        4);
    out.insert(out.end(), samples.begin(), samples.end());
    if (shape.chunkAfter) {
        AppendTag(out, "junk");
        AppendLe(out, 8, 4);
        AppendTag(out, "JUNKJUNK");
    }
    const auto riffSize = static_cast<std::uint32_t>(out.size() - 8);
    for (std::size_t i = 0; i < 4; ++i) {
        out[4 + i] = std::byte((riffSize >> (8 * i)) & 0xFF);
    }
    return out;
}

// Each pair of bytes swapped: little-endian samples as a MOTOROLA file holds them.
inline std::vector<std::byte> SwappedPairs(std::vector<std::byte> bytes) {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::swap(bytes[i], bytes[i + 1]);
    }
    return bytes;
}

}  // namespace vantor::discfiles
