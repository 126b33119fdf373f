#include "disc/ImageDisc.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <utility>

#include "disc/CueSheet.h"
#include "disc/ImageText.h"
#include "disc/PrintableText.h"

namespace vantor {

namespace {

// Far more than any sheet needs; anything bigger is not a sheet.
constexpr std::int64_t kLargestSheet = 1 << 20;
// Skipped lines said one by one, before the rest are only counted.
constexpr std::size_t kWarningsSaid = 10;
constexpr std::int64_t kBytesPerSampleFrame = 4;

void SwapBytePairs(std::byte* data, std::size_t bytes) {
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        std::swap(data[i], data[i + 1]);
    }
}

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
    for (const std::string& message : loaded_->messages) {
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

void ImageDisc::watchAfterStamps() {
    watch_->watch(watchedPaths());
    recheck_ = true;
}

Outcome<std::string> ImageDisc::readSheet(Loaded& disc) const {
    Outcome<ImageFile> sheetFile = ImageFile::Open(sheetPath_);
    if (!sheetFile) {
        disc.watched.emplace_back(sheetPath_, StampOf(sheetPath_));
        if (sheetFile.reason() == "it is a folder") {
            return Problem{sheetFile.failure(), "it is a folder, not a CUE sheet"};
        }
        return Problem{sheetFile.failure(), "cannot open the CUE sheet: " + sheetFile.reason()};
    }
    disc.watched.emplace_back(sheetPath_, sheetFile->stamp());
    if (sheetFile->size() > kLargestSheet) {
        return Problem{Failure::TooLarge, "not a CUE sheet: too large to be one"};
    }
    std::string text(static_cast<std::size_t>(sheetFile->size()), '\0');
    if (sheetFile->readAt(0, text.size(), reinterpret_cast<std::byte*>(text.data())) !=
        sheetFile->size()) {
        return Problem{Failure::Unreadable, "cannot read the CUE sheet"};
    }
    return text;
}

Status ImageDisc::openFiles(const CueSheet& sheet, Loaded& disc,
                            std::vector<SoundTags>& tags) const {
    for (const CueFile& named : sheet.files) {
        const std::string path = PathNamedBy(sheetPath_, named.name);
        Outcome<ImageFile> opened = ImageFile::Open(path);
        if (!opened) {
            disc.watched.emplace_back(path, StampOf(path));
            return Problem{opened.failure(),
                           "cannot open \"" + named.name + "\": " + opened.reason(), named.line};
        }
        disc.watched.emplace_back(path, opened->stamp());
        DiscFile file;
        file.name = named.name;
        if (named.type == CueFileType::Mp3) {
            return Problem{Failure::Unsupported,
                           "\"" + named.name +
                               "\": MP3 is a lossy format that is not played (WAVE, AIFF or FLAC "
                               "are)",
                           named.line};
        }
        if (IsSoundFile(named.type)) {
            Outcome<SoundFile> sound = SoundFile::Open(std::move(*opened));
            if (!sound) {
                return Problem{sound.failure(), "\"" + named.name + "\": " + sound.reason(),
                               named.line};
            }
            file.sound = std::move(sound).value();
            file.dataEnd = file.sound->frames() * kBytesPerSampleFrame;
            tags.push_back(file.sound->tags());
            // Held again by the first read of it: a rip of many files keeps one decoder.
            file.sound->rest();
        } else {
            file.dataEnd = opened->size();
            file.swapBytes = named.type == CueFileType::Motorola;
            file.raw = std::move(opened).value();
            tags.emplace_back();
        }
        disc.files.push_back(std::move(file));
    }
    return Done{};
}

std::shared_ptr<ImageDisc::Loaded> ImageDisc::load() const {
    auto disc = std::make_shared<Loaded>();
    auto fail = [&](const Problem& problem) {
        disc->problem = PrintableText(Where(sheetPath_, problem.line) + problem.reason);
        disc->messages.assign(1, disc->problem);
        disc->layout.reset();
        return disc;
    };

    const Outcome<std::string> text = readSheet(*disc);
    if (!text) {
        return fail(text.problem());
    }
    const Outcome<CueSheet> sheet = ParseCueSheet(*text);
    if (!sheet) {
        return fail(sheet.problem());
    }
    std::vector<SoundTags> tags;
    if (const Status opened = openFiles(*sheet, *disc, tags); !opened) {
        return fail(opened.problem());
    }
    std::vector<std::int64_t> fileBytes;
    for (const DiscFile& file : disc->files) {
        fileBytes.push_back(file.dataEnd);
    }

    Outcome<ImageTimeline> timeline = BuildImageTimeline(*sheet, fileBytes);
    if (!timeline) {
        return fail(timeline.problem());
    }
    if (timeline->layout.trackStarts.empty()) {
        return fail({Failure::Unsupported, "a data-only disc (the sheet has no audio track)"});
    }
    disc->layout = std::move(timeline->layout);
    disc->segments = std::move(timeline->segments);
    disc->toc = std::move(timeline->toc);
    disc->text = ImageTextOf(*sheet, tags);
    const Notes& skipped = sheet.notes();
    for (std::size_t i = 0; i < skipped.size() && i < kWarningsSaid; ++i) {
        disc->messages.push_back(
            PrintableText(Where(sheetPath_, skipped[i].line) + skipped[i].text));
    }
    if (skipped.size() > kWarningsSaid) {
        disc->messages.push_back(PrintableText(Where(sheetPath_, 0) +
                                               std::to_string(skipped.size() - kWarningsSaid) +
                                               " more unknown lines skipped"));
    }
    return disc;
}

std::shared_ptr<ImageDisc::Loaded> ImageDisc::lost(const std::string& why) const {
    auto disc = std::make_shared<Loaded>();
    disc->problem = PrintableText(Where(sheetPath_, 0) + why);
    disc->messages.assign(1, disc->problem);
    disc->watched = watched_;
    return disc;
}

bool ImageDisc::stampsMoved() const {
    return std::any_of(watched_.begin(), watched_.end(), [](const auto& watched) {
        return StampOf(watched.first) != watched.second;
    });
}

bool ImageDisc::SameDisc(const Loaded& a, const Loaded& b) {
    if (a.layout != b.layout || a.problem != b.problem || a.files.size() != b.files.size()) {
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
    for (const std::string& message : fresh->messages) {
        messages_ << message << std::endl;
    }
    {
        std::lock_guard lock(mutex_);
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
            ours = failedDisc_ == loaded_.get() && loaded_->layout;
            why = std::move(failure_);
        }
        if (ours) {
            adopt(lost(why));
            return std::nullopt;
        }
    }
    if (!watch_->changed() && !recheck_) {
        return loaded_->layout;
    }
    // Watched again before the stamps are compared and the image read: what changes from here on
    // is told at the next look.
    const std::vector<std::string> paths = watchedPaths();
    watch_->watch(paths);
    recheck_ = false;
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
    if (watchedPaths() != paths) {
        watchAfterStamps();  // the sheet names other files now
    }
    return loaded_->layout;
}

bool ImageDisc::unchangedSinceLook() {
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

bool ImageDisc::read(std::int64_t firstFrame, std::size_t frameCount, std::byte* out,
                     std::stop_token stop) {
    std::shared_ptr<Loaded> disc;
    {
        std::lock_guard lock(mutex_);
        disc = loaded_;
    }
    if (!disc->layout) {
        std::memset(out, 0, frameCount * kBytesPerFrame);
        return false;
    }
    const std::int64_t end = disc->layout->endFrame;
    const auto& segments = disc->segments;
    bool ok = true;
    std::string failure;
    std::int64_t frame = firstFrame;
    std::size_t left = frameCount;
    while (left > 0) {
        if (stop.stop_requested()) {
            std::memset(out, 0, left * kBytesPerFrame);
            return true;
        }
        // A count of frames that fits in memory fits in int64_t.
        const auto leftFrames = static_cast<std::int64_t>(left);
        std::size_t run = left;
        const ImageSegment* segment = nullptr;
        if (frame < 0) {
            run = static_cast<std::size_t>(std::min(leftFrames, -frame));
        } else if (frame < end) {
            auto after = std::upper_bound(
                segments.begin(), segments.end(), frame,
                [](std::int64_t f, const ImageSegment& s) { return f < s.firstFrame; });
            if (after != segments.begin() &&
                frame < std::prev(after)->firstFrame + std::prev(after)->frames) {
                segment = &*std::prev(after);
                run = static_cast<std::size_t>(std::min(
                    {leftFrames, segment->firstFrame + segment->frames - frame, end - frame}));
            } else {
                run = static_cast<std::size_t>(std::min(
                    leftFrames, after == segments.end() ? leftFrames : after->firstFrame - frame));
            }
        }
        if (segment && segment->file >= 0) {
            const auto index = static_cast<std::size_t>(segment->file);
            DiscFile& file = disc->files[index];
            if (file.sound && disc->soundHeld != index) {
                if (disc->soundHeld < disc->files.size()) {
                    disc->files[disc->soundHeld].sound->rest();
                }
                disc->soundHeld = index;
            }
            ok = readSegment(file, *segment, frame, run, out, failure) && ok;
        } else {
            std::memset(out, 0, run * kBytesPerFrame);
        }
        frame += static_cast<std::int64_t>(run);
        out += run * kBytesPerFrame;
        left -= run;
    }
    if (!failure.empty()) {
        std::lock_guard lock(mutex_);
        failedDisc_ = disc.get();
        failure_ = std::move(failure);
        readFailed_ = true;
    }
    return ok;
}

// Reads `count` frames of `segment` from disc frame `frame`. A file that ends early (it shrank
// under us: its stamp says so at the next look) reads as silence there and makes the read false;
// a file that fails also sets `failure`.
bool ImageDisc::readSegment(DiscFile& file, const ImageSegment& segment, std::int64_t frame,
                            std::size_t count, std::byte* out, std::string& failure) const {
    std::int64_t offset = segment.byteOffset + (frame - segment.firstFrame) * segment.sectorBytes;
    bool ok = true;
    // Sound sectors are contiguous unless the file carries more than sound per sector (CD+G).
    const std::size_t sectorsPerRead =
        segment.sectorBytes == static_cast<int>(kBytesPerFrame) ? count : 1;
    for (std::size_t done = 0; done < count; done += sectorsPerRead) {
        const std::size_t wanted = sectorsPerRead * kBytesPerFrame;
        const std::int64_t expected =
            std::clamp<std::int64_t>(file.dataEnd - offset, 0, static_cast<std::int64_t>(wanted));
        std::int64_t got = 0;
        if (file.sound) {
            const std::int64_t frames =
                file.sound->read(offset / kBytesPerSampleFrame,
                                 static_cast<std::size_t>(expected / kBytesPerSampleFrame), out);
            got = frames < 0 ? -1 : frames * kBytesPerSampleFrame;
            if (got < 0 && failure.empty()) {
                failure = "cannot read \"" + file.name + "\": " + file.sound->errorText();
            }
        } else {
            got = file.raw->readAt(offset, static_cast<std::size_t>(expected), out);
            if (got < 0 && failure.empty()) {
                failure = "cannot read \"" + file.name + "\": " + std::strerror(errno);
            }
        }
        if (got < expected) {
            ok = false;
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

}  // namespace vantor
