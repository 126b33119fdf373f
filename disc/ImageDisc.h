#pragma once

#include <atomic>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "disc/DiscSource.h"
#include "disc/ImageFile.h"
#include "disc/ImageTimeline.h"

namespace vantor {

// A disc image: a CUE sheet and the BINARY, MOTOROLA or WAVE files it names (relative to the
// sheet's folder). The image is the disc in the drive: when the sheet or any file it names is
// replaced, rewritten, appears or disappears, the next layout() reads the sheet and the files'
// headers again (never the audio) and generation() grows. A sheet that cannot be read is an empty
// drive; what is wrong goes once to `messages`, as "<sheet>:<line>: <problem>".
class ImageDisc : public DiscSource {
public:
    // Reads the sheet now. `messages` must outlive the disc.
    explicit ImageDisc(std::string sheetPath, std::ostream& messages);
    explicit ImageDisc(std::string sheetPath);  // messages to the standard error stream

    // User-interface thread. One stat() per watched file when nothing changed.
    std::optional<DiscLayout> layout() override;
    // Any thread.
    std::uint64_t generation() const override;
    // Any one thread at a time; may run while layout() reloads on the user-interface thread.
    bool read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out,
              std::stop_token stop = {}) override;

    // The problem that made the last reading of the sheet fail; empty when it succeeded.
    std::string problem() const override { return loaded_->problem; }

private:
    struct Loaded {
        std::optional<DiscLayout> layout;
        std::vector<ImageSegment> segments;
        std::vector<std::optional<ImageFile>> files;  // by CueSheet::files index
        std::vector<std::int64_t> dataEnds;           // byte after each file's last sample
        std::vector<bool> swapBytes;                  // MOTOROLA files hold big-endian samples
        // Every path the image depends on, with its stamp when it was read.
        std::vector<std::pair<std::string, FileStamp>> watched;
        std::string problem;
    };

    std::shared_ptr<Loaded> load() const;
    bool changedOnDisk() const;
    bool readSegment(const Loaded& disc, const ImageSegment& segment, std::int64_t frame,
                     std::size_t count, std::byte* out) const;

    std::string sheetPath_;
    std::ostream& messages_;
    mutable std::mutex mutex_;        // guards loaded_ being replaced while read() takes it
    std::shared_ptr<Loaded> loaded_;  // replaced only on the user-interface thread
    std::atomic<std::uint64_t> generation_ = 0;
};

}  // namespace vantor
