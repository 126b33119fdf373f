// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the CUE sheet reader and the timeline built from what it read must keep, whatever the
// text. The files a sheet names hold the bytes of sectors given by "REM SIZE <bytes>" lines, in
// the order of the FILE lines (the reader skips REM lines); a file without one is just long enough
// for its indexes and a little more.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Property.h"
#include "disc/CueSheet.h"
#include "disc/DiscSource.h"
#include "disc/ImageTimeline.h"
#include "disc/TextEncoding.h"

namespace vantor::fuzz {

namespace cuesheet {

inline constexpr std::int64_t kLargestFile = std::int64_t{1} << 40;

// The sheet's lines as the reader splits them: ended by LF, CR LF or CR.
inline std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        lines.push_back(text.substr(0, end));
        std::size_t skip = end;
        if (skip < text.size()) {
            skip += text.compare(skip, 2, "\r\n") == 0 ? 2u : 1u;
        }
        text.remove_prefix(skip);
    }
    return lines;
}

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// The words of a line as the reader takes them: a double-quoted text is one word without its
// quotes, and a quote that is not closed runs to the end of the line.
inline std::vector<std::string_view> Words(std::string_view line) {
    while (!line.empty() && IsBlank(line.back())) {
        line.remove_suffix(1);  // an unclosed quote runs to the end of the line as trimmed
    }
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
        } else if (line[i] == '"') {
            const std::size_t close = std::min(line.find('"', i + 1), line.size());
            words.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            std::size_t end = i;
            while (end < line.size() && !IsBlank(line[end])) {
                ++end;
            }
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

inline std::int64_t Size(std::string_view text) {
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return std::clamp<std::int64_t>(value, 0, kLargestFile);
}

inline std::vector<std::int64_t> GivenSizes(std::string_view text) {
    std::vector<std::int64_t> sizes;
    for (std::string_view line : Lines(text)) {
        constexpr std::string_view kTag = "REM SIZE ";
        const std::size_t at = line.find(kTag);
        if (at == std::string_view::npos) {
            continue;
        }
        line.remove_prefix(at + kTag.size());
        sizes.push_back(Size(line.substr(0, line.find(' '))));
    }
    return sizes;
}

// A sound file is taken as its samples, a frame to 2352 bytes; raw sectors go by the track.
inline int StrideIn(const CueSheet& sheet, int file, const CueTrack& track) {
    return IsSoundFile(sheet.files[static_cast<std::size_t>(file)].type)
               ? static_cast<int>(kBytesPerFrame)
               : track.sectorBytes;
}

inline std::vector<std::int64_t> FileBytes(const CueSheet& sheet, std::string_view text) {
    std::vector<std::int64_t> fileBytes = GivenSizes(text);
    const std::size_t given = fileBytes.size();
    fileBytes.resize(sheet.files.size());
    for (std::size_t f = given; f < sheet.files.size(); ++f) {
        std::int64_t bytes = 3 * 2448 + 100;
        for (const CueTrack& track : sheet.tracks) {
            for (const CueIndex& index : track.indexes) {
                if (static_cast<std::size_t>(index.file) == f) {
                    bytes = std::max(bytes, (index.frame + 3) * 2448);
                }
            }
        }
        fileBytes[f] = bytes;
    }
    return fileBytes;
}

// The tracks are numbered one after another, each has a start (INDEX 01, or 00) and lists its
// indexes in order, each in a file the sheet names, and no index goes back in its file.
inline bool CheckSheet(const CueSheet& sheet, Broken& broken) {
    bool whole = FUZZ_PROPERTY(broken, !sheet.tracks.empty());
    std::vector<std::int64_t> lastFrame(sheet.files.size(), -1);
    for (std::size_t t = 0; t < sheet.tracks.size(); ++t) {
        const CueTrack& track = sheet.tracks[t];
        FUZZ_PROPERTY(broken, track.number >= 1 && track.number <= 99);
        if (t > 0) {
            FUZZ_PROPERTY(broken, track.number == sheet.tracks[t - 1].number + 1);
        }
        whole =
            FUZZ_PROPERTY(broken, !track.indexes.empty() && track.indexes.front().number <= 1) &&
            whole;
        FUZZ_PROPERTY(broken, track.sectorBytes >= 2048 && track.sectorBytes <= 2448);
        FUZZ_PROPERTY(broken, track.pregap >= 0 && track.postgap >= 0);
        int lastNumber = -1;
        for (const CueIndex& index : track.indexes) {
            FUZZ_PROPERTY(broken, index.number > lastNumber && index.number <= 99);
            lastNumber = index.number;
            if (!FUZZ_PROPERTY(broken, index.file >= 0 && static_cast<std::size_t>(index.file) <
                                                              sheet.files.size())) {
                return false;
            }
            FUZZ_PROPERTY(broken, index.frame >= lastFrame[static_cast<std::size_t>(index.file)]);
            lastFrame[static_cast<std::size_t>(index.file)] = index.frame;
        }
    }
    return whole;
}

// Whether every track whose sectors lie in `file` lays them out with the same stride, so that
// frame n of the file begins at byte n * stride. Those are the tracks with an index in it and the
// one flowing into it: the owner of the index before its first.
inline bool UniformStride(const CueSheet& sheet, int file, int& stride) {
    stride = 0;
    bool same = true;
    const auto take = [&](const CueTrack& track) {
        const int own = StrideIn(sheet, file, track);
        same = same && (stride == 0 || own == stride);
        stride = own;
    };
    const CueTrack* previousOwner = nullptr;
    bool entered = false;
    for (const CueTrack& track : sheet.tracks) {
        for (const CueIndex& index : track.indexes) {
            if (index.file == file) {
                if (!entered && previousOwner != nullptr) {
                    take(*previousOwner);
                }
                entered = true;
                take(track);
            }
            previousOwner = &track;
        }
    }
    return same && stride != 0;
}

// Whether a track has sectors of its own from its INDEX 01 on: the next index at another place
// comes before any index of a later track at the same place.
inline bool HasOwnSectors(const CueSheet& sheet, const CueTrack& track, const CueIndex& start) {
    bool after = false;
    for (const CueTrack& each : sheet.tracks) {
        for (const CueIndex& index : each.indexes) {
            if (&index == &start) {
                after = true;
            } else if (after) {
                if (index.file != start.file || index.frame != start.frame) {
                    return true;
                }
                if (&each != &track) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Whether the time of each INDEX line, its second word after the keyword, is written as digits
// and colons only.
inline bool TimesAreDigits(const CueSheet& sheet, std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    const std::vector<std::string_view> lines = Lines(text);
    for (const CueTrack& track : sheet.tracks) {
        for (const CueIndex& index : track.indexes) {
            if (index.line < 1 || static_cast<std::size_t>(index.line) > lines.size()) {
                return false;
            }
            const std::vector<std::string_view> words =
                Words(lines[static_cast<std::size_t>(index.line - 1)]);
            if (words.size() < 3 || words[2].empty() ||
                words[2].find_first_not_of("0123456789:") != std::string_view::npos) {
                return false;
            }
        }
    }
    return true;
}

inline const ImageSegment* SegmentAt(const ImageTimeline& timeline, std::int64_t frame) {
    for (const ImageSegment& segment : timeline.segments) {
        if (frame >= segment.firstFrame && frame < segment.firstFrame + segment.frames) {
            return &segment;
        }
    }
    return nullptr;
}

inline void CheckTimeline(const CueSheet& sheet, const std::vector<std::int64_t>& fileBytes,
                          const ImageTimeline& timeline, Broken& broken) {
    // The segments tile the disc, each inside the data of its file.
    for (std::size_t s = 0; s < timeline.segments.size(); ++s) {
        const ImageSegment& segment = timeline.segments[s];
        FUZZ_PROPERTY(broken, segment.frames > 0);
        if (s > 0) {
            const ImageSegment& before = timeline.segments[s - 1];
            FUZZ_PROPERTY(broken, segment.firstFrame == before.firstFrame + before.frames);
        }
        if (segment.file >= 0) {
            if (!FUZZ_PROPERTY(broken, static_cast<std::size_t>(segment.file) < fileBytes.size())) {
                return;
            }
            const std::int64_t bytes = fileBytes[static_cast<std::size_t>(segment.file)];
            FUZZ_PROPERTY(broken, segment.sectorBytes >= 2048 && segment.sectorBytes <= 2448);
            FUZZ_PROPERTY(broken, segment.byteOffset >= 0);
            FUZZ_PROPERTY(broken,
                          segment.byteOffset + (segment.frames - 1) * segment.sectorBytes < bytes);
        }
    }

    const DiscLayout& layout = timeline.layout;
    const bool anyAudio = std::any_of(sheet.tracks.begin(), sheet.tracks.end(),
                                      [](const CueTrack& track) { return track.audio; });
    if (layout.trackStarts.empty()) {
        FUZZ_PROPERTY(broken, layout.endFrame == 0);
        FUZZ_PROPERTY(broken, !anyAudio);
        return;
    }
    FUZZ_PROPERTY(broken, layout.trackStarts.front() == 0);
    FUZZ_PROPERTY(broken, std::adjacent_find(layout.trackStarts.begin(), layout.trackStarts.end(),
                                             [](std::int64_t a, std::int64_t b) {
                                                 return a >= b;
                                             }) == layout.trackStarts.end());
    FUZZ_PROPERTY(broken, layout.endFrame > layout.trackStarts.back());
    // The disc is the sheet's audio tracks, in order.
    std::vector<const CueTrack*> audio;
    for (const CueTrack& track : sheet.tracks) {
        if (track.audio) {
            audio.push_back(&track);
        }
    }
    if (!FUZZ_PROPERTY(broken, layout.trackStarts.size() == audio.size()) ||
        !FUZZ_PROPERTY(broken, layout.discTrackNumbers.empty() ||
                                   layout.discTrackNumbers.size() == layout.trackStarts.size())) {
        return;
    }
    for (std::size_t t = 0; t < audio.size(); ++t) {
        const int number =
            layout.discTrackNumbers.empty() ? static_cast<int>(t) + 1 : layout.discTrackNumbers[t];
        FUZZ_PROPERTY(broken, number == audio[t]->number);
    }
    if (!FUZZ_PROPERTY(broken, !timeline.segments.empty())) {
        return;
    }
    FUZZ_PROPERTY(broken, timeline.segments.front().firstFrame <= 0);
    FUZZ_PROPERTY(broken, layout.endFrame <= timeline.segments.back().firstFrame +
                                                 timeline.segments.back().frames);

    // An audio track starts at the sector its start index names, wherever the file's sectors can
    // be counted without knowing the layout (one stride for the whole file).
    for (std::size_t t = 0; t < audio.size(); ++t) {
        const CueTrack* track = audio[t];
        const CueIndex* start = &track->start();
        int stride = 0;
        if (!UniformStride(sheet, start->file, stride)) {
            continue;
        }
        if (start->frame * stride >= fileBytes[static_cast<std::size_t>(start->file)]) {
            continue;  // it starts at the very end of its file, so its sound is in the next one
        }
        if (!HasOwnSectors(sheet, *track, *start)) {
            continue;  // what follows its start is the next track's gap
        }
        const ImageSegment* segment = SegmentAt(timeline, layout.trackStarts[t]);
        if (!FUZZ_PROPERTY(broken, segment != nullptr)) {
            return;
        }
        FUZZ_PROPERTY(broken, segment->file == start->file);
        FUZZ_PROPERTY(broken, segment->byteOffset + (layout.trackStarts[t] - segment->firstFrame) *
                                                        segment->sectorBytes ==
                                  start->frame * stride);
    }
}

}  // namespace cuesheet

// Reads `text` as a sheet and lays it out on the files its REM SIZE lines describe.
inline void CheckCueSheet(std::string_view text, Broken& broken) {
    using namespace cuesheet;
    // A UTF-16 sheet is read as the UTF-8 it decodes to; its lines and words are that text's.
    std::string decoded;
    if (auto wide = Utf16WithBomToUtf8(text)) {
        decoded = std::move(*wide);
        text = decoded;
    }
    const auto lineCount = static_cast<int>(Lines(text).size());
    const auto onALine = [&](const std::string& said, int line) {
        return !said.empty() && line >= 0 && line <= lineCount;
    };
    const auto problemOnALine = [&](const Problem& problem) {
        return problem.kind == Failure::Malformed && onALine(problem.reason, problem.line);
    };

    const Outcome<CueSheet> parse = ParseCueSheet(text);
    if (!parse) {
        FUZZ_PROPERTY(broken, problemOnALine(parse.problem()));
        return;
    }
    FUZZ_PROPERTY(broken,
                  std::all_of(parse.notes().begin(), parse.notes().end(),
                              [&](const Note& note) { return onALine(note.text, note.line); }));
    const CueSheet& sheet = *parse;
    if (!CheckSheet(sheet, broken)) {
        return;
    }
    FUZZ_PROPERTY(broken, TimesAreDigits(sheet, text));

    const std::vector<std::int64_t> fileBytes = FileBytes(sheet, text);
    const Outcome<ImageTimeline> timeline = BuildImageTimeline(sheet, fileBytes);
    if (!timeline) {
        FUZZ_PROPERTY(broken, problemOnALine(timeline.problem()));
        return;
    }
    CheckTimeline(sheet, fileBytes, *timeline, broken);
}

}  // namespace vantor::fuzz
