// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/TocLayout.h"

#include <algorithm>
#include <utility>

#include "disc/MsfText.h"

namespace vantor {

namespace {

// Turns a parsed TOC and the sizes of its files into a track table, an audio disc and its samples.
// Builder::run() first has lay() place each track where the one before it ended, which fills
// image_.table and collects samples_ in positions of the whole disc. Only then can cutAudioDisc()
// copy the stretches of audio into image_.segments, moved to positions of the audio disc. Texts
// come last, and the first problem met while laying out a track ends the run.
constexpr std::int64_t kSampleBytes = 4;

std::string AtLine(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

// Rounds up, so a block begun counts whole: 2353 bytes in blocks of 2352 give 2, and 0 bytes give
// 0.
std::int64_t BlocksFor(std::int64_t bytes, std::int64_t blockBytes) {
    return (bytes + blockBytes - 1) / blockBytes;
}

// Good for one run(), which moves image_ out and leaves samples_ filled.
class Builder {
public:
    Builder(const TocSheet& sheet, const std::vector<std::int64_t>& files)
        : sheet_(sheet), files_(files) {}

    Outcome<TocImage> run() {
        std::int64_t block = 0;
        for (const TocTrack& track : sheet_.tracks) {
            auto row = lay(track, block);
            if (!row) {
                return Failed<TocImage>(row);
            }
            // Data tracks move the position on too, so the table's blocks count the whole disc.
            block = row->end;
            image_.table.push_back(std::move(*row));
        }
        cutAudioDisc();
        image_.text.album = {sheet_.title, sheet_.performer};
        for (std::size_t t = 0; t < sheet_.tracks.size(); ++t) {
            TrackText text{sheet_.tracks[t].title, sheet_.tracks[t].performer};
            // A track with neither title nor performer gets no entry. The key is the number on the
            // disc: with firstTrack 5, the third track is 7.
            if (text != TrackText{}) {
                image_.text.tracks[sheet_.firstTrack + static_cast<int>(t)] = std::move(text);
            }
        }
        return std::move(image_);
    }

private:
    // For pieces that name a file only: piece.file is used as an index unchecked.
    std::string fileName(const TocPiece& piece) const {
        return "\"" + sheet_.files[static_cast<std::size_t>(piece.file)].name + "\"";
    }

    // The bytes of `piece`'s file from its #offset on; a problem when the offset lies past them.
    Outcome<std::int64_t> available(const TocPiece& piece) const {
        const auto f = static_cast<std::size_t>(piece.file);
        if (sheet_.files[f].wave && piece.offset != 0) {
            return Problem{Failure::Unsupported,
                           AtLine(piece.line, "a #offset into the WAVE file " + fileName(piece) +
                                                  " (its samples are read from its header)")};
        }
        // An offset equal to the size passes here and leaves 0 bytes; audioPiece() and dataPiece()
        // then refuse the piece, as nothing can be taken from it.
        if (piece.offset > files_[f]) {
            return Problem{Failure::Malformed,
                           AtLine(piece.line, "#" + std::to_string(piece.offset) +
                                                  " lies past the end of " + fileName(piece) +
                                                  " (" + std::to_string(files_[f]) + " bytes)")};
        }
        return files_[f] - piece.offset;
    }

    // One track from disc block `first`: its row, with its samples appended when it is audio.
    Outcome<TocTrackRow> lay(const TocTrack& track, std::int64_t first) {
        const std::int64_t blockBytes = TocBlockBytes(track.mode, track.subChannel);
        const std::int64_t firstSample = first * kSamplesPerFrame;
        std::int64_t bytes = 0;
        std::int64_t samples = 0;  // audio tracks: sample frames laid out so far
        std::int64_t pregap = 0;
        for (std::size_t p = 0; p < track.pieces.size(); ++p) {
            // startAfter is the number of pieces before the start, so it is compared before piece
            // p adds its bytes. After a PREGAP of 00:02:00 in an audio track it is 1, and the
            // 352800 bytes so far give 150 blocks. An empty startAfter equals no p.
            if (track.startAfter == p) {
                pregap = BlocksFor(bytes, blockBytes);
            }
            const TocPiece& piece = track.pieces[p];
            auto laid = track.audio() ? audioPiece(piece, firstSample + samples)
                                      : dataPiece(piece, blockBytes);
            if (!laid) {
                return Failed<TocTrackRow>(laid);
            }
            bytes += laid->first;
            samples += laid->second;
        }
        // A START behind the last piece matches no turn of the loop. The pregap then comes to the
        // whole track, which the check below refuses.
        if (track.startAfter == track.pieces.size()) {
            pregap = BlocksFor(bytes, blockBytes);
        }
        if (track.startAt) {
            pregap = *track.startAt;
        }
        const std::int64_t blocks = BlocksFor(bytes, blockBytes);
        if ((track.startAfter || track.startAt) && pregap >= blocks) {
            return Problem{Failure::Malformed,
                           AtLine(track.startLine, "START at " + MsfText(pregap) +
                                                       " is at or after the track's end (" +
                                                       MsfText(blocks) + ")")};
        }
        TocTrackRow row;
        row.mode = track.mode;
        row.pregap = pregap;
        row.start = first + pregap;
        row.end = first + blocks;
        row.copy = track.copy;
        row.preEmphasis = track.preEmphasis;
        row.fourChannel = track.fourChannel;
        row.isrc = track.isrc;
        for (std::size_t i = 0; i < track.indexes.size(); ++i) {
            // Index times count from the track's start, not from its pregap: a track at block 1000
            // with a pregap of 150 and an index at 300 has it at block 1450.
            const std::int64_t at = row.start + track.indexes[i];
            if (at >= row.end) {
                return Problem{Failure::Malformed,
                               AtLine(track.indexLines[i], "INDEX " + MsfText(track.indexes[i]) +
                                                               " is at or after the track's end (" +
                                                               MsfText(row.end - row.start) +
                                                               " from its start)")};
            }
            row.indexes.push_back(at);
        }
        // Fills the last block, so the next track's samples begin on a block boundary. 1000
        // samples are 4000 bytes, hence 2 blocks or 1176 samples, of which 176 are silence. Bytes
        // that make no whole sample count towards the blocks but not towards the samples, and
        // silence takes their place as well.
        if (track.audio()) {
            appendSilence(firstSample + samples, blocks * kSamplesPerFrame - samples);
        }
        return row;
    }

    // An audio track's piece from disc sample `at`: the bytes it adds to the track and its
    // samples.
    Outcome<std::pair<std::int64_t, std::int64_t>> audioPiece(const TocPiece& piece,
                                                              std::int64_t at) {
        // A bare count is in samples for FILE and SILENCE, but in bytes for DATAFILE and ZERO,
        // hence the two conversions. A time of one frame is 588 samples or 2352 bytes.
        const auto inSamples = [](const TocAmount& amount) {
            return amount.blocks ? amount.count * kSamplesPerFrame : amount.count;
        };
        const auto inBytes = [](const TocAmount& amount) {
            return amount.blocks ? amount.count * kSamplesPerFrame * kSampleBytes : amount.count;
        };
        switch (piece.kind) {
            case TocPieceKind::Silence: {
                // The length is read without a check: the parser refuses SILENCE and ZERO without
                // one, and sets it itself for a PREGAP.
                const std::int64_t samples = inSamples(*piece.length);
                appendSilence(at, samples);
                return std::pair{samples * kSampleBytes, samples};
            }
            case TocPieceKind::Zero: {
                const std::int64_t bytes = inBytes(*piece.length);
                // A ZERO of 10 bytes lays out 2 samples of silence, yet all 10 bytes are returned
                // and count towards the track's length.
                appendSilence(at, bytes / kSampleBytes);
                return std::pair{bytes, bytes / kSampleBytes};
            }
            case TocPieceKind::File: {
                auto bytes = available(piece);
                if (!bytes) {
                    return Failed<std::pair<std::int64_t, std::int64_t>>(bytes);
                }
                const std::int64_t there = *bytes / kSampleBytes;
                const std::int64_t start = inSamples(piece.start);
                if (start >= there) {
                    return Problem{
                        Failure::Malformed,
                        AtLine(piece.line, "the start " + std::to_string(start) +
                                               " lies at or past the end of " + fileName(piece) +
                                               " (" + std::to_string(there) + " samples)")};
                }
                // A length left out and a length of 0 both mean the rest of the file.
                const bool toEnd = !piece.length || piece.length->count == 0;
                const std::int64_t samples = toEnd ? there - start : inSamples(*piece.length);
                if (samples > there - start) {
                    return pastEnd(piece, start + samples, there, "samples");
                }
                // Both shifts add up: #100 with a start of 50 samples begins at byte 300.
                appendFile(piece, at, samples, piece.offset + start * kSampleBytes);
                return std::pair{samples * kSampleBytes, samples};
            }
            case TocPieceKind::DataFile: {
                auto there = available(piece);
                if (!there) {
                    return Failed<std::pair<std::int64_t, std::int64_t>>(there);
                }
                const bool toEnd = !piece.length || piece.length->count == 0;
                const std::int64_t bytes = toEnd ? *there : inBytes(*piece.length);
                if (bytes > *there) {
                    return pastEnd(piece, bytes, *there, "bytes");
                }
                // One to three bytes are refused here too, since they hold no whole sample.
                if (bytes / kSampleBytes == 0) {
                    return Problem{
                        Failure::Malformed,
                        AtLine(piece.line, "DATAFILE " + fileName(piece) + " gives no samples")};
                }
                appendFile(piece, at, bytes / kSampleBytes, piece.offset);
                return std::pair{bytes, bytes / kSampleBytes};
            }
        }
        // Each case above returns, so just a kind without a case would come here, and it adds
        // nothing.
        return std::pair{std::int64_t{0}, std::int64_t{0}};
    }

    // A data track's piece: the bytes it adds.
    Outcome<std::pair<std::int64_t, std::int64_t>> dataPiece(const TocPiece& piece,
                                                             std::int64_t blockBytes) const {
        // A time counts blocks of the track's own size, sub-channel included: one frame of MODE1
        // is 2048 bytes, or 2144 with the sub-channel.
        const auto inBytes = [&](const TocAmount& amount) {
            return amount.blocks ? amount.count * blockBytes : amount.count;
        };
        if (piece.kind == TocPieceKind::Zero) {
            // The second value stays 0 as data adds no samples. samples_ therefore has a gap where
            // a data track lies.
            return std::pair{inBytes(*piece.length), std::int64_t{0}};
        }
        // What is left is a DATAFILE, as the parser lets neither FILE nor SILENCE into a data
        // track.
        auto there = available(piece);
        if (!there) {
            return Failed<std::pair<std::int64_t, std::int64_t>>(there);
        }
        const bool toEnd = !piece.length || piece.length->count == 0;
        const std::int64_t bytes = toEnd ? *there : inBytes(*piece.length);
        if (bytes > *there) {
            return pastEnd(piece, bytes, *there, "bytes");
        }
        if (bytes == 0) {
            return Problem{Failure::Malformed,
                           AtLine(piece.line, "DATAFILE " + fileName(piece) + " gives no data")};
        }
        return std::pair{bytes, std::int64_t{0}};
    }

    // Both amounts must be in the unit named, and count from the #offset, not from the file's
    // first byte.
    Problem pastEnd(const TocPiece& piece, std::int64_t wanted, std::int64_t there,
                    const char* unit) const {
        return Problem{
            Failure::Malformed,
            AtLine(piece.line, "the data reaches past the end of " + fileName(piece) + " (" +
                                   std::to_string(wanted) + " " + unit + " wanted, " +
                                   std::to_string(there) + " there" +
                                   (piece.offset > 0 ? " after the #offset" : "") + ")")};
    }

    void appendFile(const TocPiece& piece, std::int64_t at, std::int64_t samples,
                    std::int64_t byteOffset) {
        const bool wave = sheet_.files[static_cast<std::size_t>(piece.file)].wave;
        // The comparison gives the byte order in all four cases: raw without SWAP and WAVE with
        // SWAP are big-endian, the other two little-endian.
        samples_.push_back({at, samples, piece.file, byteOffset, wave == piece.swap});
    }

    // Silence that directly follows silence lengthens the last segment, as when a track's padding
    // comes after a SILENCE. A length of 0, which a track ending on a whole block passes in, adds
    // nothing.
    void appendSilence(std::int64_t at, std::int64_t samples) {
        if (samples <= 0) {
            return;
        }
        if (!samples_.empty() && samples_.back().file < 0 &&
            samples_.back().firstSample + samples_.back().samples == at) {
            samples_.back().samples += samples;
            return;
        }
        samples_.push_back({at, samples, -1, 0, false});
    }

    // The audio disc: each run of audio tracks, from the first one's start (its pregap cut) to
    // the last one's end, one after another.
    void cutAudioDisc() {
        const auto& table = image_.table;
        bool renumbered = false;
        std::int64_t discFrame = 0;
        // The loop has no step of its own: a data track moves t by one, a run of audio tracks
        // moves it past the run's last.
        for (std::size_t t = 0; t < table.size();) {
            if (table[t].mode != TocTrackMode::Audio) {
                ++t;
                continue;
            }
            std::size_t last = t;
            while (last + 1 < table.size() && table[last + 1].mode == TocTrackMode::Audio) {
                ++last;
            }
            // Just the run's first pregap is cut; those of later tracks lie inside the span and
            // stay. With starts at 150 and 1200, the tracks come to 0 and 1050.
            const std::int64_t spanStart = table[t].start;
            const std::int64_t spanEnd = table[last].end;
            for (std::size_t a = t; a <= last; ++a) {
                image_.layout.trackStarts.push_back(
                    discFrame + std::max(table[a].start, spanStart) - spanStart);
                const int number = sheet_.firstTrack + static_cast<int>(a);
                image_.layout.discTrackNumbers.push_back(number);
                // Compared with the track's place on the audio disc, counted from 1. A data track
                // ahead of two audio tracks gives the numbers 2 and 3 at places 1 and 2, so the
                // list is kept.
                renumbered =
                    renumbered || number != static_cast<int>(image_.layout.trackStarts.size());
            }
            appendSpan(spanStart * kSamplesPerFrame, spanEnd * kSamplesPerFrame,
                       discFrame * kSamplesPerFrame);
            discFrame += spanEnd - spanStart;
            t = last + 1;
        }
        image_.layout.endFrame = discFrame;
        if (!renumbered) {
            image_.layout.discTrackNumbers.clear();
        }
    }

    // Copies what of samples_ lies in [from, to) to the audio disc's position `at`. A file segment
    // that starts before `from` loses its head: with `from` 88200 and a segment from 0, the part
    // starts at `at` and its byteOffset grows by 352800.
    void appendSpan(std::int64_t from, std::int64_t to, std::int64_t at) {
        for (const SampleSegment& segment : samples_) {
            const std::int64_t first = std::max(segment.firstSample, from);
            const std::int64_t end = std::min(segment.firstSample + segment.samples, to);
            if (first >= end) {
                continue;
            }
            SampleSegment part = segment;
            part.firstSample = at + first - from;
            part.samples = end - first;
            if (part.file >= 0) {
                part.byteOffset += (first - segment.firstSample) * kSampleBytes;
            }
            std::vector<SampleSegment>& out = image_.segments;
            // Merged again although appendSilence() did so already: silence on both sides of a
            // data track becomes adjacent only now that the track is cut out.
            if (part.file < 0 && !out.empty() && out.back().file < 0 &&
                out.back().firstSample + out.back().samples == part.firstSample) {
                out.back().samples += part.samples;
            } else {
                out.push_back(part);
            }
        }
    }

    // Held by reference, like the sizes, so both must outlive the Builder.
    const TocSheet& sheet_;
    const std::vector<std::int64_t>& files_;
    std::vector<SampleSegment> samples_;  // of the whole disc's audio tracks, from its block 0
    TocImage image_;
};

}  // namespace

Outcome<TocImage> BuildTocImage(const TocSheet& sheet, const std::vector<std::int64_t>& fileBytes) {
    // available() looks sizes up by the sheet's file index without a check, so the two lists must
    // match before a Builder runs.
    if (fileBytes.size() != sheet.files.size()) {
        return Problem{Failure::Malformed, "the TOC's files and their sizes do not match"};
    }
    return Builder(sheet, fileBytes).run();
}

}  // namespace vantor
