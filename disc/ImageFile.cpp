// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/ImageFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "files/RegularFile.h"

namespace vantor {

// Resolves the file names that images give, and reads a file at absolute offsets through a
// descriptor with one owner. Open() keeps the descriptor together with a stamp made from the stat
// of that same opening; a move hands the descriptor on and leaves -1 behind. readAt() repeats
// pread until the request is filled, the file ends or a read fails.
std::string PathNamedBy(const std::string& imagePath, const std::string& name) {
    const std::filesystem::path file(name);
    if (file.is_absolute()) {
        return name;
    }
    std::error_code ignored;
    return std::filesystem::absolute(std::filesystem::path(imagePath).parent_path() / file, ignored)
        .lexically_normal()
        .string();
}

Outcome<ImageFile> ImageFile::Open(const std::string& path) {
    const Outcome<OpenedFile> opened = OpenRegularFile(path, false);
    if (!opened) {
        return opened.problem();
    }
    return ImageFile(opened->descriptor, StampFromStat(opened->info));
}

ImageFile::ImageFile(ImageFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), stamp_(other.stamp_) {}

ImageFile& ImageFile::operator=(ImageFile&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        // The -1 left in `other` keeps its destructor from closing the descriptor that now belongs
        // here.
        descriptor_ = std::exchange(other.descriptor_, -1);
        stamp_ = other.stamp_;
    }
    return *this;
}

ImageFile::~ImageFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

std::int64_t ImageFile::readAt(std::int64_t offset, std::size_t bytes, std::byte* out) const {
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t got = ::pread(descriptor_, out + done, bytes - done,
                                    static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (got < 0) {
            // A signal arriving before any byte was read is no failure: the same range is asked
            // for again.
            if (errno == EINTR) {
                continue;
            }
            // Bytes that earlier rounds put into `out` are not reported.
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(done);
}

}  // namespace vantor
