#include "disc/ImageDisc.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <utility>

#include "disc/CueSheet.h"
#include "disc/WavFile.h"

namespace vantor {

namespace {

// Far more than any sheet needs; anything bigger is not a sheet.
constexpr std::int64_t kLargestSheet = 1 << 20;

std::string ResolveName(const std::string& sheetPath, const std::string& name) {
    const std::filesystem::path file(name);
    if (file.is_absolute()) {
        return name;
    }
    return (std::filesystem::path(sheetPath).parent_path() / file).string();
}

void SwapBytePairs(std::byte* data, std::size_t bytes) {
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        std::swap(data[i], data[i + 1]);
    }
}

}  // namespace

ImageDisc::ImageDisc(std::string sheetPath) : ImageDisc(std::move(sheetPath), std::cerr) {}

ImageDisc::ImageDisc(std::string sheetPath, std::ostream& messages)
    : sheetPath_(std::move(sheetPath)), messages_(messages), loaded_(load()) {}

std::shared_ptr<ImageDisc::Loaded> ImageDisc::load() const {
    auto disc = std::make_shared<Loaded>();
    auto fail = [&](int line, const std::string& problem) {
        disc->problem =
            sheetPath_ + ":" + (line > 0 ? std::to_string(line) + ":" : "") + " " + problem;
        messages_ << disc->problem << std::endl;
        disc->layout.reset();
        return disc;
    };

    std::string error;
    auto sheetFile = ImageFile::Open(sheetPath_, error);
    if (!sheetFile) {
        disc->watched.emplace_back(sheetPath_, StampOf(sheetPath_));
        return fail(0, "cannot open the CUE sheet: " + error);
    }
    disc->watched.emplace_back(sheetPath_, sheetFile->stamp());
    if (sheetFile->size() > kLargestSheet) {
        return fail(0, "too large to be a CUE sheet");
    }
    std::string text(static_cast<std::size_t>(sheetFile->size()), '\0');
    if (sheetFile->readAt(0, text.size(), reinterpret_cast<std::byte*>(text.data())) !=
        sheetFile->size()) {
        return fail(0, "cannot read the CUE sheet");
    }

    const CueSheetParse parse = ParseCueSheet(text);
    if (!parse.sheet) {
        return fail(parse.error.line, parse.error.message);
    }
    const CueSheet& sheet = *parse.sheet;

    std::vector<ImageFileExtent> extents;
    for (const CueFile& named : sheet.files) {
        const std::string path = ResolveName(sheetPath_, named.name);
        auto file = ImageFile::Open(path, error);
        if (!file) {
            disc->watched.emplace_back(path, StampOf(path));
            return fail(named.line, "cannot open \"" + named.name + "\": " + error);
        }
        disc->watched.emplace_back(path, file->stamp());
        ImageFileExtent extent{0, file->size()};
        if (named.type == CueFileType::Wave) {
            const auto wav = ReadWavAudio(*file, error);
            if (!wav) {
                return fail(named.line, "\"" + named.name + "\": " + error);
            }
            extent = {wav->dataOffset, wav->dataBytes};
        }
        extents.push_back(extent);
        disc->dataEnds.push_back(extent.dataOffset + extent.dataBytes);
        disc->swapBytes.push_back(named.type == CueFileType::Motorola);
        disc->files.push_back(std::move(file));
    }

    ImageTimelineBuild build = BuildImageTimeline(sheet, extents);
    if (!build.timeline) {
        return fail(build.error.line, build.error.message);
    }
    if (build.timeline->layout.trackStarts.empty()) {
        return fail(0, "the disc has no audio tracks");
    }
    disc->layout = std::move(build.timeline->layout);
    disc->segments = std::move(build.timeline->segments);
    return disc;
}

bool ImageDisc::changedOnDisk() const {
    return std::any_of(loaded_->watched.begin(), loaded_->watched.end(), [](const auto& watched) {
        return StampOf(watched.first) != watched.second;
    });
}

std::optional<DiscLayout> ImageDisc::layout() {
    if (changedOnDisk()) {
        std::shared_ptr<Loaded> fresh = load();
        {
            std::lock_guard lock(mutex_);
            loaded_.swap(fresh);
        }
        ++generation_;
        // The old image's files close here, unless a read() still holds them.
    }
    return loaded_->layout;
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
    std::int64_t frame = firstFrame;
    std::size_t left = frameCount;
    while (left > 0) {
        if (stop.stop_requested()) {
            std::memset(out, 0, left * kBytesPerFrame);
            return true;
        }
        std::size_t run = left;
        const ImageSegment* segment = nullptr;
        if (frame < 0) {
            run = static_cast<std::size_t>(std::min<std::int64_t>(left, -frame));
        } else if (frame < end) {
            auto after = std::upper_bound(
                segments.begin(), segments.end(), frame,
                [](std::int64_t f, const ImageSegment& s) { return f < s.firstFrame; });
            if (after != segments.begin() &&
                frame < std::prev(after)->firstFrame + std::prev(after)->frames) {
                segment = &*std::prev(after);
                run = static_cast<std::size_t>(std::min<std::int64_t>(
                    {static_cast<std::int64_t>(left), segment->firstFrame + segment->frames - frame,
                     end - frame}));
            } else {
                run = static_cast<std::size_t>(std::min<std::int64_t>(
                    left, after == segments.end() ? left : after->firstFrame - frame));
            }
        }
        if (segment && segment->file >= 0) {
            ok = readSegment(*disc, *segment, frame, run, out) && ok;
        } else {
            std::memset(out, 0, run * kBytesPerFrame);
        }
        frame += static_cast<std::int64_t>(run);
        out += run * kBytesPerFrame;
        left -= run;
    }
    return ok;
}

bool ImageDisc::readSegment(const Loaded& disc, const ImageSegment& segment, std::int64_t frame,
                            std::size_t count, std::byte* out) const {
    const ImageFile& file = *disc.files[segment.file];
    const std::int64_t dataEnd = disc.dataEnds[segment.file];
    std::int64_t offset = segment.byteOffset + (frame - segment.firstFrame) * segment.sectorBytes;
    bool ok = true;
    // Sound sectors are contiguous unless the file carries more than sound per sector (CD+G).
    const std::size_t sectorsPerRead =
        segment.sectorBytes == static_cast<int>(kBytesPerFrame) ? count : 1;
    for (std::size_t done = 0; done < count; done += sectorsPerRead) {
        const std::size_t wanted = sectorsPerRead * kBytesPerFrame;
        const std::int64_t expected = std::clamp<std::int64_t>(dataEnd - offset, 0, wanted);
        const std::int64_t got = file.readAt(offset, static_cast<std::size_t>(expected), out);
        if (got < expected) {
            ok = false;  // the file shrank or failed under us
        }
        const std::size_t filled = got > 0 ? static_cast<std::size_t>(got) : 0;
        std::memset(out + filled, 0, wanted - filled);
        if (disc.swapBytes[segment.file]) {
            SwapBytePairs(out, filled);
        }
        out += wanted;
        offset += static_cast<std::int64_t>(sectorsPerRead) * segment.sectorBytes;
    }
    return ok;
}

}  // namespace vantor
