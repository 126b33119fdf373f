// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/ImageTimeline.h"

#include <algorithm>
#include <string>

#include "disc/MsfText.h"

namespace vantor {

namespace {

// Turns a sheet's index positions into one continuous frame layout, then cuts the audio out of it.
// run() walks the indexes in order; enterFile() and advanceTo() lay down the sectors before each
// one as segments, while frame_ counts them together with the silence of gaps. Data tracks are
// laid out as well, since the TOC counts their frames. Afterwards appendSpan() copies the audio
// spans, closed up against each other, into the timeline. The counters are not reset, so a builder
// serves a single run.
class TimelineBuilder {
public:
    TimelineBuilder(const CueSheet& sheet, const std::vector<std::int64_t>& files)
        : sheet_(sheet), files_(files) {}

    Outcome<ImageTimeline> run() {
        const std::size_t count = sheet_.tracks.size();
        std::vector<std::int64_t> starts(count);
        std::vector<std::int64_t> regionStarts(count);
        for (std::size_t t = 0; t < count; ++t) {
            const CueTrack& track = sheet_.tracks[t];
            const CueIndex* start = &track.start();
            for (std::size_t k = 0; k < track.indexes.size(); ++k) {
                const CueIndex& index = track.indexes[k];
                enterFile(index.file);
                // Sectors before a track's first index belong to the track before it, so they are
                // laid out before flowing_ changes. In one file with INDEX 00 at 1000 and INDEX 01
                // at 1150 for track 2, track 1 gets frames 0 to 1000, regionStarts becomes 1000,
                // and 150 frames later starts becomes 1150.
                if (!advanceTo(index)) {
                    return error_;
                }
                if (k == 0) {
                    if (t > 0) {
                        appendSilence(sheet_.tracks[t - 1].postgap);
                    }
                    // Taken between the previous POSTGAP and this PREGAP, so a span ending here
                    // keeps the first and leaves out the second.
                    regionStarts[t] = frame_;
                    appendSilence(track.pregap);
                    flowing_ = t;
                }
                // Compared by address: start() has to return an element of track.indexes itself.
                if (&index == start) {
                    starts[t] = frame_;
                }
            }
        }
        // Files after the last index are laid out whole, as part of the last track.
        enterFile(static_cast<int>(files_.size()) - 1);
        appendRestOfFile();
        appendSilence(sheet_.tracks.back().postgap);

        // Each run of audio tracks between data tracks is one span of the full layout.
        ImageTimeline timeline;
        bool renumbered = false;
        std::int64_t discFrame = 0;
        std::int64_t audioEnd = 0;  // in the whole sheet's frames
        for (std::size_t t = 0; t < count;) {
            if (!sheet_.tracks[t].audio) {
                ++t;
                continue;
            }
            std::size_t last = t;
            while (last + 1 < count && sheet_.tracks[last + 1].audio) {
                ++last;
            }
            // Starting at the track's start rather than its region drops the gap before it. If
            // spans cover frames 0 to 3000 and 5000 to 7000 around a data track, the second moves
            // to disc frame 3000 and endFrame becomes 5000.
            const std::int64_t spanStart = starts[t];
            const std::int64_t spanEnd = last + 1 < count ? regionStarts[last + 1] : frame_;
            for (std::size_t a = t; a <= last; ++a) {
                const std::int64_t next = a < last ? starts[a + 1] : spanEnd;
                if (next <= starts[a]) {
                    const CueTrack& track = sheet_.tracks[a];
                    return Problem{Failure::Malformed,
                                   "track " + std::to_string(track.number) + " has no length",
                                   track.line};
                }
                timeline.layout.trackStarts.push_back(discFrame + starts[a] - spanStart);
                const int number = sheet_.tracks[a].number;
                timeline.layout.discTrackNumbers.push_back(number);
                // The size of trackStarts is now this track's place on the disc, from 1. Sheet
                // numbers 1, 2 match it and the list is dropped below; 2, 3 do not and it stays.
                renumbered =
                    renumbered || number != static_cast<int>(timeline.layout.trackStarts.size());
            }
            appendSpan(timeline.segments, spanStart, spanEnd, discFrame);
            audioEnd = spanEnd;
            discFrame += spanEnd - spanStart;
            t = last + 1;
        }
        timeline.layout.endFrame = discFrame;
        if (!renumbered) {
            timeline.layout.discTrackNumbers.clear();
        }
        timeline.toc.first = sheet_.tracks.front().number;
        timeline.toc.last = sheet_.tracks.back().number;
        timeline.toc.leadout = frame_ + kLeadInSectors;
        for (std::size_t t = 0; t < count; ++t) {
            // These starts come from the full layout, so frames cut out of the segments still
            // count here.
            timeline.toc.offsets.push_back(starts[t] + kLeadInSectors);
            timeline.toc.data.push_back(!sheet_.tracks[t].audio);
        }
        timeline.toc.audioEnd = audioEnd + kLeadInSectors;
        return timeline;
    }

private:
    // The file being laid out, once enterFile() has entered one (file_ is -1 before).
    std::size_t fileIndex() const { return static_cast<std::size_t>(file_); }

    int stride() const {
        // A sound file is measured in sample bytes, so its stride is a frame of sound. In a raw
        // file the stride follows the flowing track and may change within the file.
        return IsSoundFile(sheet_.files[fileIndex()].type) ? static_cast<int>(kBytesPerFrame)
                                                           : sheet_.tracks[flowing_].sectorBytes;
    }

    // The segments of frames [spanStart, spanEnd) of the full layout, moved to start at `at`.
    void appendSpan(std::vector<ImageSegment>& out, std::int64_t spanStart, std::int64_t spanEnd,
                    std::int64_t at) const {
        for (const ImageSegment& segment : segments_) {
            const std::int64_t first = std::max(segment.firstFrame, spanStart);
            const std::int64_t end = std::min(segment.firstFrame + segment.frames, spanEnd);
            if (first >= end) {
                continue;
            }
            ImageSegment part = segment;
            part.firstFrame = at + first - spanStart;
            part.frames = end - first;
            // The part begins as many sectors into the file as were clipped off its front: 200
            // frames clipped at a stride of 2352 move the offset by 470400 bytes.
            part.byteOffset += (first - segment.firstFrame) * segment.sectorBytes;
            out.push_back(part);
        }
    }

    // Moves on to `file`; the rest of each file left behind belongs to the track now flowing.
    void enterFile(int file) {
        // A file that no index names is passed through here too and laid out whole.
        while (file_ < file) {
            if (file_ >= 0) {
                appendRestOfFile();
            }
            ++file_;
            filePosition_ = 0;
            bytesUsed_ = 0;
        }
    }

    bool advanceTo(const CueIndex& index) {
        const std::int64_t frames = index.frame - filePosition_;
        const std::int64_t available = files_[fileIndex()] - bytesUsed_;
        // With 235200 bytes at a stride of 2352, an index at frame 120 needs 282240 bytes and
        // fails; the message gives frame 100 as the end.
        if (frames * stride() > available) {
            error_ = {Failure::Malformed,
                      "INDEX " + std::to_string(index.number) + " at " + MsfText(index.frame) +
                          " lies past the end of \"" + sheet_.files[fileIndex()].name +
                          "\" (it ends at " + MsfText(filePosition_ + available / stride()) + ")",
                      index.line};
            return false;
        }
        appendFileFrames(frames, frames * stride());
        return true;
    }

    void appendRestOfFile() {
        const std::int64_t bytes = files_[fileIndex()] - bytesUsed_;
        // Rounded up so that a partial sector gets a frame: 5000 bytes at 2352 make 3 frames, the
        // last holding 296 bytes.
        appendFileFrames((bytes + stride() - 1) / stride(), bytes);
    }

    void appendFileFrames(std::int64_t frames, std::int64_t bytes) {
        if (frames > 0) {
            const bool audio = sheet_.tracks[flowing_].audio;
            // Data sectors take up frames but name no file, so they cannot be read as sound.
            segments_.push_back({frame_, frames, audio ? file_ : -1, bytesUsed_, stride()});
            frame_ += frames;
            filePosition_ += frames;
        }
        bytesUsed_ += bytes;
    }

    void appendSilence(std::int64_t frames) {
        // The file counters stay put, because later INDEX positions count only what the file
        // itself holds.
        if (frames > 0) {
            segments_.push_back({frame_, frames, -1, 0, static_cast<int>(kBytesPerFrame)});
            frame_ += frames;
        }
    }

    const CueSheet& sheet_;
    const std::vector<std::int64_t>& files_;  // bytes of sectors in each
    std::vector<ImageSegment> segments_;
    Problem error_{Failure::Malformed, ""};
    std::int64_t frame_ = 0;  // disc frame from the start of the first file
    int file_ = -1;
    std::int64_t filePosition_ = 0;  // frames of the current file laid out so far
    std::int64_t bytesUsed_ = 0;     // bytes of the current file laid out so far
    std::size_t flowing_ = 0;        // the track whose sectors are being laid out
};

}  // namespace

Outcome<ImageTimeline> BuildImageTimeline(const CueSheet& sheet,
                                          const std::vector<std::int64_t>& fileBytes) {
    // run() takes the first and last track and looks up fileBytes by the sheet's file numbers, so
    // both conditions must hold before it starts.
    if (sheet.tracks.empty() || fileBytes.size() != sheet.files.size()) {
        return Problem{Failure::Malformed, "the sheet has no tracks"};
    }
    return TimelineBuilder(sheet, fileBytes).run();
}

}  // namespace vantor
