#include "disc/ImageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace vantor {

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
