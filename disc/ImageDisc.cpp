// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/ImageDisc.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <utility>

#include "disc/PrintableText.h"

namespace vantor {

namespace {

// Reads a disc image from the files its sheet names, and follows those files as they change.
// layout() asks the watch first, then compares stamps, and only then loads the image again; a
// different disc replaces loaded_ under mutex_ and moves the generation. read() takes its own
// reference to loaded_, so it can finish with the old files while layout() swaps in a new image. A
// failed read leaves its reason for the next layout(), which turns it into a lost disc.
constexpr std::int64_t kBytesPerSampleFrame = 4;

// Changes the byte order of 16-bit samples in place. An odd last byte, as a short read may leave,
// stays as it is.
void SwapBytePairs(std::byte* data, std::size_t bytes) {
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        std::swap(data[i], data[i + 1]);
    }
}

// The start of a message: "a.cue" and 12 give "a.cue:12: ", while a line of 0 gives "a.cue: ".
std::string Where(const std::string& sheetPath, int line) {
    return sheetPath + ":" + (line > 0 ? std::to_string(line) + ":" : "") + " ";
}

}  // namespace

ImageDisc::ImageDisc(std::string sheetPath) : ImageDisc(std::move(sheetPath), std::cerr) {}

ImageDisc::ImageDisc(std::string sheetPath, std::ostream& messages)
    : ImageDisc(std::move(sheetPath), messages, std::make_unique<InotifyWatch>()) {}

ImageDisc::ImageDisc(std::string sheetPath, std::ostream& messages,
                     std::unique_ptr<FileWatch> watch)
    : sheetPath_(std::move(sheetPath)), messages_(messages), watch_(std::move(watch)) {
    loaded_ = load();
    watched_ = loaded_->watched;
    watchAfterStamps();
    say(*loaded_);
}

void ImageDisc::say(const Loaded& disc) {
    for (const auto& [named, guess] : disc.guesses) {
        const auto said = guessesSaid_.find(named);
        // A guess is told again only when it differs from the one last told for that name, so
        // loading the image again does not repeat it.
        if (said == guessesSaid_.end() || said->second != guess.first) {
            messages_ << PrintableText(sheetPath_) << ": " << guess.second << std::endl;
            guessesSaid_[named] = guess.first;
        }
    }
    for (const std::string& message : disc.messages) {
        messages_ << message << std::endl;
    }
}

std::vector<std::string> ImageDisc::watchedPaths() const {
    std::vector<std::string> paths;
    paths.reserve(watched_.size());
    for (const auto& watched : watched_) {
        paths.push_back(watched.first);
    }
    return paths;
}

// For a watch that starts after the stamps were taken: a change between the two raises no event,
// so recheck_ makes the next layout() compare the stamps even if the watch is silent.
void ImageDisc::watchAfterStamps() {
    watch_->watch(watchedPaths());
    recheck_ = true;
}

// The disc gone for a failed read. Its files are stamped as they are now, so only a change
// from here on brings a disc back: the same files would fail again.
std::shared_ptr<ImageDisc::Loaded> ImageDisc::lost(const std::string& why) const {
    auto disc = std::make_shared<Loaded>();
    disc->problem = PrintableText(Where(sheetPath_, 0) + why);
    disc->messages.assign(1, disc->problem);
    disc->guesses = loaded_->guesses;
    for (const auto& watched : watched_) {
        disc->watched.emplace_back(watched.first, StampOf(watched.first));
    }
    return disc;
}

bool ImageDisc::stampsMoved() const {
    return std::any_of(watched_.begin(), watched_.end(), [](const auto& watched) {
        return StampOf(watched.first) != watched.second;
    });
}

// Files are compared by device, inode and size through whichever reader each has, so new times
// alone do not make another disc.
bool ImageDisc::SameDisc(const Loaded& a, const Loaded& b) {
    if (a.layout != b.layout || a.problem != b.problem || a.samples != b.samples ||
        a.files.size() != b.files.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.files.size(); ++i) {
        const auto stamp = [](const DiscFile& file) {
            return file.sound ? file.sound->stamp() : file.raw->stamp();
        };
        if (!stamp(a.files[i]).sameFile(stamp(b.files[i]))) {
            return false;
        }
    }
    return true;
}

void ImageDisc::adopt(std::shared_ptr<Loaded> fresh) {
    watched_ = fresh->watched;
    say(*fresh);
    {
        std::lock_guard lock(mutex_);
        // After the swap `fresh` holds the old image, which is let go only once the lock is
        // released, so a read() starting meanwhile does not wait for files to close.
        loaded_.swap(fresh);
    }
    ++generation_;
    // The old image's files close here, unless a read() still holds them.
}

std::optional<DiscLayout> ImageDisc::layout() {
    if (readFailed_.exchange(false)) {
        std::string why;
        bool ours = false;
        {
            std::lock_guard lock(mutex_);
            // A read() that began before a swap may fail on the old image, which says nothing
            // about the new one. Without a layout there is no disc left to lose.
            ours = failedDisc_ == loaded_.get() && loaded_->layout;
            why = std::move(failure_);
        }
        if (ours) {
            adopt(lost(why));
            return std::nullopt;
        }
    }
    // recheck_ stands for changes the watch will not tell again: those unchangedSinceLook() has
    // already taken from it, and those made before it began.
    if (!watch_->changed() && !recheck_) {
        return loaded_->layout;
    }
    // Watched again before the stamps are compared and the image read: what changes from here on
    // is told at the next look.
    const std::vector<std::string> paths = watchedPaths();
    watch_->watch(paths);
    recheck_ = false;
    // The watch only says that something may have changed; the stamps decide whether the image is
    // worth loading again.
    if (!stampsMoved()) {
        return loaded_->layout;
    }
    std::shared_ptr<Loaded> fresh = load();
    if (SameDisc(*loaded_, *fresh)) {
        // A touch, or titles edited: the same disc, nothing to say. read() never looks at the
        // titles, so they can change under it.
        watched_ = fresh->watched;
        loaded_->text = std::move(fresh->text);
    } else {
        adopt(std::move(fresh));
    }
    // With the same paths, the watch set above has been running since before the load and has
    // missed nothing.
    if (watchedPaths() != paths) {
        watchAfterStamps();  // the sheet names other files now
    }
    return loaded_->layout;
}

bool ImageDisc::unchangedSinceLook() {
    // A pending recheck or a failed read can change the next answer, whatever the watch says.
    if (recheck_ || readFailed_) {
        return false;
    }
    if (watch_->changed()) {
        recheck_ = true;  // the watch has told it: the next look compares the stamps
        return false;
    }
    return true;
}

std::uint64_t ImageDisc::generation() const {
    return generation_;
}

// Why a read of `file` brought less than the image holds: an error, or its end come early. The
// first failure of a read is the one said.
void ImageDisc::SayFailure(DiscFile& file, std::int64_t got, std::string& failure) {
    if (!failure.empty()) {
        return;
    }
    if (got >= 0) {
        failure = "\"" + file.name + "\" ends before the image does (it was cut short)";
    } else if (file.sound) {
        failure = "cannot read \"" + file.name + "\": " + file.sound->errorText();
    } else {
        // Uses errno as the failed readAt() left it, so callers must put nothing that may change
        // it between that read and this call.
        failure = "cannot read \"" + file.name + "\": " + std::strerror(errno);
    }
}

// Called before each read from a file, so that one sound file at a time is in use: moving to
// another tells the last one to rest(). Raw files leave the held one as it is. A soundHeld not
// below the number of files means none is held.
void ImageDisc::Hold(Loaded& disc, std::size_t index) {
    if (disc.files[index].sound && disc.soundHeld != index) {
        if (disc.soundHeld < disc.files.size()) {
            disc.files[disc.soundHeld].sound->rest();
        }
        disc.soundHeld = index;
    }
}

bool ImageDisc::read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out,
                     std::stop_token stop) {
    // This reference keeps the files open if layout() adopts another image meanwhile. The lock
    // covers only the copy, so layout() never waits for file reads.
    std::shared_ptr<Loaded> disc;
    {
        std::lock_guard lock(mutex_);
        disc = loaded_;
    }
    if (!disc->layout) {
        std::memset(out, 0, frameCount * kBytesPerFrame);
        return false;
    }
    // Stays empty unless a file failed or ended early; a stopped read or silence outside the disc
    // leaves no failure behind.
    std::string failure;
    // A count of frames that fits in memory fits in int64_t, and so do its samples.
    const bool ok = disc->samples.empty()
                        ? ReadFrames(*disc, firstFrame, frameCount, out, stop, failure)
                        : ReadSamples(*disc, firstFrame * kSamplesPerFrame,
                                      static_cast<std::int64_t>(frameCount) * kSamplesPerFrame, out,
                                      stop, failure);
    if (!failure.empty()) {
        std::lock_guard lock(mutex_);
        failedDisc_ = disc.get();
        failure_ = std::move(failure);
        // Set after the disc and the reason are in place, since layout() tests the flag before it
        // takes the lock to fetch them.
        readFailed_ = true;
    }
    return ok;
}

// Cuts the request into runs that each lie in one place: before frame 0, in a segment, in a gap or
// past the end. With one file segment of frames 0 to 99 and endFrame 100, reading 10 frames from
// -4 gives 4 frames of silence, then 6 from the file.
bool ImageDisc::ReadFrames(Loaded& disc, std::int64_t firstFrame, std::size_t frameCount,
                           std::byte* out, const std::stop_token& stop, std::string& failure) {
    std::int64_t frame = firstFrame;
    std::size_t left = frameCount;
    const std::int64_t end = disc.layout->endFrame;
    const auto& segments = disc.segments;
    bool ok = true;
    while (left > 0) {
        // Asked between runs, so a run already begun is finished first.
        if (stop.stop_requested()) {
            std::memset(out, 0, left * kBytesPerFrame);
            return true;
        }
        const auto leftFrames = static_cast<std::int64_t>(left);
        std::size_t run = left;
        const ImageSegment* segment = nullptr;
        if (frame < 0) {
            run = static_cast<std::size_t>(std::min(leftFrames, -frame));
        } else if (frame < end) {
            // Finds the first segment starting after `frame`; only the one before it can hold the
            // frame, which needs the segments sorted by firstFrame.
            auto after = std::upper_bound(
                segments.begin(), segments.end(), frame,
                [](std::int64_t f, const ImageSegment& s) { return f < s.firstFrame; });
            if (after != segments.begin() &&
                frame < std::prev(after)->firstFrame + std::prev(after)->frames) {
                segment = &*std::prev(after);
                run = static_cast<std::size_t>(std::min(
                    {leftFrames, segment->firstFrame + segment->frames - frame, end - frame}));
            } else {
                // A gap is silent up to the next segment. After the last one the run takes all
                // that is left, even past endFrame, where silence is due as well.
                run = static_cast<std::size_t>(std::min(
                    leftFrames, after == segments.end() ? leftFrames : after->firstFrame - frame));
            }
        }
        if (segment && segment->file >= 0) {
            const auto index = static_cast<std::size_t>(segment->file);
            Hold(disc, index);
            // `ok` comes last so that this run is still read after an earlier one failed.
            ok = ReadSegment(disc.files[index], *segment, frame, run, out, failure) && ok;
        } else {
            std::memset(out, 0, run * kBytesPerFrame);
        }
        frame += static_cast<std::int64_t>(run);
        out += run * kBytesPerFrame;
        left -= run;
    }
    return ok;
}

// Reads `count` frames of `segment` from disc frame `frame`. A file that ends early (it shrank
// under us) or fails reads as silence there, makes the read false and sets `failure`.
bool ImageDisc::ReadSegment(DiscFile& file, const ImageSegment& segment, std::int64_t frame,
                            std::size_t count, std::byte* out, std::string& failure) {
    // With byteOffset 0, firstFrame 100 and sectors of 2448 bytes, frame 102 starts at byte 4896.
    // Each read then takes 2352 bytes and steps over the other 96.
    std::int64_t offset = segment.byteOffset + (frame - segment.firstFrame) * segment.sectorBytes;
    bool ok = true;
    // Sound sectors are contiguous unless the file carries more than sound per sector (CD+G).
    const std::size_t sectorsPerRead =
        segment.sectorBytes == static_cast<int>(kBytesPerFrame) ? count : 1;
    for (std::size_t done = 0; done < count; done += sectorsPerRead) {
        const std::size_t wanted = sectorsPerRead * kBytesPerFrame;
        // Sound missing past dataEnd is no failure. With 1000 bytes left of 2352 wanted, 1000 are
        // expected and the other 1352 become silence; only fewer than 1000 count as a short read.
        const std::int64_t expected =
            std::clamp<std::int64_t>(file.dataEnd - offset, 0, static_cast<std::int64_t>(wanted));
        std::int64_t got = 0;
        if (file.sound) {
            const std::int64_t frames =
                file.sound->read(offset / kBytesPerSampleFrame,
                                 static_cast<std::size_t>(expected / kBytesPerSampleFrame), out);
            got = frames < 0 ? -1 : frames * kBytesPerSampleFrame;
        } else {
            got = file.raw->readAt(offset, static_cast<std::size_t>(expected), out);
        }
        if (got < expected) {
            ok = false;
            SayFailure(file, got, failure);
        }
        const std::size_t filled = got > 0 ? static_cast<std::size_t>(got) : 0;
        std::memset(out + filled, 0, wanted - filled);
        if (file.swapBytes) {
            SwapBytePairs(out, filled);
        }
        out += wanted;
        offset += static_cast<std::int64_t>(sectorsPerRead) * segment.sectorBytes;
    }
    return ok;
}

// ReadFrames counted in samples, for images whose parts are placed by sample.
bool ImageDisc::ReadSamples(Loaded& disc, std::int64_t sample, std::int64_t left, std::byte* out,
                            const std::stop_token& stop, std::string& failure) {
    const std::int64_t end = disc.layout->endFrame * kSamplesPerFrame;
    const auto& segments = disc.samples;
    bool ok = true;
    while (left > 0) {
        if (stop.stop_requested()) {
            std::memset(out, 0, static_cast<std::size_t>(left * kBytesPerSampleFrame));
            return true;
        }
        std::int64_t run = left;
        const SampleSegment* segment = nullptr;
        if (sample < 0) {
            run = std::min(left, -sample);
        } else if (sample < end) {
            // Contiguous from sample 0 to the end: the one holding `sample` is the last that
            // starts at or before it.
            const auto after = std::upper_bound(
                segments.begin(), segments.end(), sample,
                [](std::int64_t s, const SampleSegment& seg) { return s < seg.firstSample; });
            segment = &*std::prev(after);
            // With a segment of 500 samples from 1000, a read of 600 from 1200 takes 300 here and
            // goes on in the next segment.
            run = std::min(left, segment->firstSample + segment->samples - sample);
        }
        const auto bytes = static_cast<std::size_t>(run * kBytesPerSampleFrame);
        if (segment && segment->file >= 0) {
            const auto index = static_cast<std::size_t>(segment->file);
            Hold(disc, index);
            ok = ReadSampleRun(disc.files[index], *segment, sample, run, out, failure) && ok;
        } else {
            std::memset(out, 0, bytes);
        }
        sample += run;
        out += bytes;
        left -= run;
    }
    return ok;
}

// Reads `count` samples of `segment` from the disc's sample `sample`, as ReadSegment does.
bool ImageDisc::ReadSampleRun(DiscFile& file, const SampleSegment& segment, std::int64_t sample,
                              std::int64_t count, std::byte* out, std::string& failure) {
    // A sound file is addressed in samples, a raw one in bytes: with byteOffset 400 and `from` 10,
    // the first starts at sample 110 and the second at byte 440.
    const std::int64_t from = sample - segment.firstSample;
    const std::int64_t wanted = count * kBytesPerSampleFrame;
    std::int64_t got = 0;
    if (file.sound) {
        const std::int64_t frames = file.sound->read(
            segment.byteOffset / kBytesPerSampleFrame + from, static_cast<std::size_t>(count), out);
        got = frames < 0 ? -1 : frames * kBytesPerSampleFrame;
    } else {
        got = file.raw->readAt(segment.byteOffset + from * kBytesPerSampleFrame,
                               static_cast<std::size_t>(wanted), out);
    }
    const std::size_t filled = got > 0 ? static_cast<std::size_t>(got) : 0;
    std::memset(out + filled, 0, static_cast<std::size_t>(wanted) - filled);
    // The byte order belongs to the segment here, not to the file as in ReadSegment. Only bytes
    // really read are swapped; the rest is silence already.
    if (segment.bigEndian) {
        SwapBytePairs(out, filled);
    }
    // The count is not cut to dataEnd here, so anything less than the whole run is a failure.
    if (got < wanted) {
        SayFailure(file, got, failure);
        return false;
    }
    return true;
}

}  // namespace vantor
