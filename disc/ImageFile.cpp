#include "disc/ImageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace vantor {

namespace {

FileStamp StampFromStat(const struct stat& info) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modifiedNs =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    stamp.changedNs =
        static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
    return stamp;
}

}  // namespace

FileStamp StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {};
    }
    return StampFromStat(info);
}

std::optional<ImageFile> ImageFile::Open(const std::string& path, std::string& error) {
    // Non-blocking until it is known to be a regular file: opening a pipe would wait for a writer.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        error = errno == ENOENT ? "no such file" : std::strerror(errno);
        return std::nullopt;
    }
    const auto refuse = [&](std::string why) {
        error = std::move(why);
        ::close(descriptor);
        return std::nullopt;
    };
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        return refuse(std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        return refuse("it is a folder");
    }
    if (!S_ISREG(info.st_mode)) {
        return refuse("it is not a regular file");
    }
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return refuse(std::strerror(errno));
    }
    return ImageFile(descriptor, StampFromStat(info));
}

ImageFile::ImageFile(ImageFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), stamp_(other.stamp_) {}

ImageFile& ImageFile::operator=(ImageFile&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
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
            if (errno == EINTR) {
                continue;
            }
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
