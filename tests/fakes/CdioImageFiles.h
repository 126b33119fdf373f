// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "disc/DiscSource.h"
#include "disc/MsfText.h"

// Images written by tests for audio held in raw 2352-byte sectors: cdrdao TOC files (text, read
// by the image disc), CUE sheets and Nero NRG files (binary) for libcdio's own drivers.
namespace vantor::cdioimages {

// A cdrdao TOC of audio tracks of these lengths (frames), one after another in `bin`, named as
// given (relative names are relative to the TOC's folder); the samples lie little-endian in it
// (SWAP). `discText` and `trackTexts` are CD_TEXT blocks' bodies ("TITLE \"x\"\n..."); empty
// for none.
inline std::string TocOf(const std::string& bin, const std::vector<std::int64_t>& tracks,
                         const std::string& discText = "",
                         const std::vector<std::string>& trackTexts = {}) {
    auto block = [](const std::string& body) {
        return "CD_TEXT {\n  LANGUAGE 0 {\n" + body + "  }\n}\n";
    };
    std::string toc = "CD_DA\n";
    if (!discText.empty()) {
        toc += "CD_TEXT {\n  LANGUAGE_MAP { 0 : EN }\n  LANGUAGE 0 {\n" + discText + "  }\n}\n";
    }
    std::int64_t offset = 0;
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        toc += "// track " + std::to_string(t + 1) + "\nTRACK AUDIO\n";
        if (t < trackTexts.size() && !trackTexts[t].empty()) {
            toc += block(trackTexts[t]);
        }
        toc += "FILE \"" + bin + "\" SWAP " + MsfText(offset) + " " + MsfText(tracks[t]) + "\n";
        offset += tracks[t];
    }
    return toc;
}

// A CUE sheet of audio tracks of these lengths (frames), one after another in `bin` (BINARY),
// named as given. `discText` and `trackTexts` are TITLE and PERFORMER lines
// ("TITLE \"x\"\n..."); empty for none.
inline std::string CueOf(const std::string& bin, const std::vector<std::int64_t>& tracks,
                         const std::string& discText = "",
                         const std::vector<std::string>& trackTexts = {}) {
    std::string cue = discText + "FILE \"" + bin + "\" BINARY\n";
    std::int64_t offset = 0;
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        cue += "  TRACK " + std::string(t < 9 ? "0" : "") + std::to_string(t + 1) + " AUDIO\n";
        if (t < trackTexts.size()) {
            cue += trackTexts[t];
        }
        cue += "    INDEX 01 " + MsfText(offset) + "\n";
        offset += tracks[t];
    }
    return cue;
}

inline void AppendBe(std::vector<std::byte>& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(std::byte((value >> (8 * i)) & 0xFF));
    }
}

inline void AppendChunk(std::vector<std::byte>& out, const char* id,
                        const std::vector<std::byte>& body) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(std::byte(id[i]));
    }
    AppendBe(out, body.size(), 4);
    out.insert(out.end(), body.begin(), body.end());
}

inline std::uint8_t Bcd(int n) {
    return static_cast<std::uint8_t>((n / 10) * 16 + n % 10);
}

// A disc-at-once Nero image (version 5.5, 64-bit offsets) of audio tracks of these lengths,
// whose sectors are `audio`: the 150-sector pregap of track 1 (silence), the sectors, then the
// chunks that describe them (CUEX: each track's index 0 and 1 and the lead-out; DAOX: the
// tracks' sector size, mode and byte offsets; END!), and the footer pointing at the first chunk.
// All numbers big-endian.
inline std::vector<std::byte> NrgOf(const std::vector<std::byte>& audio,
                                    const std::vector<std::int64_t>& tracks) {
    constexpr std::int64_t kPregap = 150;
    // Reserved first: GCC 12 at -O3 warns, wrongly, that growing by insert() reads out of bounds.
    std::vector<std::byte> out;
    out.reserve(static_cast<std::size_t>(kPregap) * kBytesPerFrame + audio.size());
    out.resize(static_cast<std::size_t>(kPregap) * kBytesPerFrame);
    out.insert(out.end(), audio.begin(), audio.end());
    const std::uint64_t chunksAt = out.size();

    std::vector<std::byte> cuex;
    auto entry = [&](int track, int index, std::int64_t lsn) {
        cuex.push_back(std::byte{0x01});  // audio
        cuex.push_back(std::byte(Bcd(track)));
        cuex.push_back(std::byte(static_cast<std::uint8_t>(index)));
        cuex.push_back(std::byte{0});
        AppendBe(cuex, static_cast<std::uint32_t>(static_cast<std::int32_t>(lsn)), 4);
    };
    entry(0, 0, -kPregap);  // the lead-in
    std::int64_t start = 0;
    std::vector<std::int64_t> starts;
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        starts.push_back(start);
        entry(static_cast<int>(t) + 1, 0, t == 0 ? -kPregap : start);
        entry(static_cast<int>(t) + 1, 1, start);
        start += tracks[t];
    }
    cuex.push_back(std::byte{0x01});
    cuex.push_back(std::byte{0xAA});  // the lead-out
    cuex.push_back(std::byte{0x01});
    cuex.push_back(std::byte{0});
    AppendBe(cuex, static_cast<std::uint64_t>(start), 4);

    std::vector<std::byte> dao;
    AppendBe(dao, 0, 4);                      // size, unused
    dao.insert(dao.end(), 13, std::byte{0});  // catalogue number
    dao.insert(dao.end(), 3, std::byte{0});
    dao.push_back(std::byte{1});
    dao.push_back(std::byte(static_cast<std::uint8_t>(tracks.size())));
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        dao.insert(dao.end(), 12, std::byte{0});  // ISRC
        AppendBe(dao, kBytesPerFrame, 2);
        for (int b : {0x07, 0x00, 0x07, 0x00}) {  // audio, where either layout reads it
            dao.push_back(std::byte(static_cast<std::uint8_t>(b)));
        }
        const auto at = [&](std::int64_t sector) {
            return static_cast<std::uint64_t>(sector + kPregap) * kBytesPerFrame;
        };
        AppendBe(dao, at(t == 0 ? -kPregap : starts[t]), 8);  // index 0
        AppendBe(dao, at(starts[t]), 8);                      // index 1
        AppendBe(dao, at(starts[t] + tracks[t]), 8);          // end
    }

    AppendChunk(out, "CUEX", cuex);
    AppendChunk(out, "DAOX", dao);
    AppendChunk(out, "END!", {});
    for (char c : std::string("NER5")) {
        out.push_back(std::byte(c));
    }
    AppendBe(out, chunksAt, 8);
    return out;
}

}  // namespace vantor::cdioimages
