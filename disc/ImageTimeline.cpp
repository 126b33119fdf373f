#include "disc/ImageTimeline.h"

#include <string>

#include "disc/MsfText.h"

namespace vantor {

namespace {

class TimelineBuilder {
public:
    TimelineBuilder(const CueSheet& sheet, const std::vector<ImageFileExtent>& files)
        : sheet_(sheet), files_(files) {}

    ImageTimelineBuild run() {
        const std::size_t count = sheet_.tracks.size();
        std::vector<std::int64_t> starts(count), regionStarts(count);
        for (std::size_t t = 0; t < count; ++t) {
            const CueTrack& track = sheet_.tracks[t];
            for (std::size_t k = 0; k < track.indexes.size(); ++k) {
                const CueIndex& index = track.indexes[k];
                enterFile(index.file);
                if (!advanceTo(index)) {
                    return {std::nullopt, error_};
                }
                if (k == 0) {
                    if (t > 0) {
                        appendSilence(sheet_.tracks[t - 1].postgap);
                    }
                    regionStarts[t] = frame_;
                    appendSilence(track.pregap);
                    flowing_ = t;
                }
                if (index.number == 1) {
                    starts[t] = frame_;
                }
            }
        }
        enterFile(static_cast<int>(files_.size()) - 1);
        appendRestOfFile();
        appendSilence(sheet_.tracks.back().postgap);

        std::size_t audioCount = count;
        while (audioCount > 0 && !sheet_.tracks[audioCount - 1].audio) {
            --audioCount;
        }
        ImageTimeline timeline;
        if (audioCount == 0) {
            timeline.segments = std::move(segments_);
            return {std::move(timeline), {}};
        }
        const std::int64_t origin = starts[0];
        const std::int64_t end = audioCount < count ? regionStarts[audioCount] : frame_;
        for (std::size_t t = 0; t < audioCount; ++t) {
            const std::int64_t next = t + 1 < audioCount ? starts[t + 1] : end;
            if (next <= starts[t]) {
                const CueTrack& track = sheet_.tracks[t];
                return {std::nullopt,
                        {track.line, "track " + std::to_string(track.number) + " has no length"}};
            }
            timeline.layout.trackStarts.push_back(starts[t] - origin);
        }
        timeline.layout.endFrame = end - origin;
        for (ImageSegment& segment : segments_) {
            segment.firstFrame -= origin;
        }
        timeline.segments = std::move(segments_);
        return {std::move(timeline), {}};
    }

private:
    int stride() const {
        return sheet_.files[file_].type == CueFileType::Wave ? static_cast<int>(kBytesPerFrame)
                                                             : sheet_.tracks[flowing_].sectorBytes;
    }

    // Moves on to `file`; the rest of each file left behind belongs to the track now flowing.
    void enterFile(int file) {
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
        const std::int64_t available = files_[file_].dataBytes - bytesUsed_;
        if (frames * stride() > available) {
            error_ = {index.line, "INDEX " + std::to_string(index.number) + " at " +
                                      MsfText(index.frame) + " lies past the end of \"" +
                                      sheet_.files[file_].name + "\" (it ends at " +
                                      MsfText(filePosition_ + available / stride()) + ")"};
            return false;
        }
        appendFileFrames(frames, frames * stride());
        return true;
    }

    void appendRestOfFile() {
        const std::int64_t bytes = files_[file_].dataBytes - bytesUsed_;
        appendFileFrames((bytes + stride() - 1) / stride(), bytes);
    }

    void appendFileFrames(std::int64_t frames, std::int64_t bytes) {
        if (frames > 0) {
            const bool audio = sheet_.tracks[flowing_].audio;
            segments_.push_back({frame_, frames, audio ? file_ : -1,
                                 files_[file_].dataOffset + bytesUsed_, stride()});
            frame_ += frames;
            filePosition_ += frames;
        }
        bytesUsed_ += bytes;
    }

    void appendSilence(std::int64_t frames) {
        if (frames > 0) {
            segments_.push_back({frame_, frames, -1, 0, static_cast<int>(kBytesPerFrame)});
            frame_ += frames;
        }
    }

    const CueSheet& sheet_;
    const std::vector<ImageFileExtent>& files_;
    std::vector<ImageSegment> segments_;
    CueSheetError error_;
    std::int64_t frame_ = 0;  // disc frame from the start of the first file
    int file_ = -1;
    std::int64_t filePosition_ = 0;  // frames of the current file laid out so far
    std::int64_t bytesUsed_ = 0;     // bytes of the current file laid out so far
    std::size_t flowing_ = 0;        // the track whose sectors are being laid out
};

}  // namespace

ImageTimelineBuild BuildImageTimeline(const CueSheet& sheet,
                                      const std::vector<ImageFileExtent>& files) {
    if (sheet.tracks.empty() || files.size() != sheet.files.size()) {
        return {std::nullopt, {0, "the sheet has no tracks"}};
    }
    return TimelineBuilder(sheet, files).run();
}

}  // namespace vantor
