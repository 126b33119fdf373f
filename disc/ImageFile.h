#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vantor {

// What is known of one version of a file without reading it. A replaced file has another device
// and inode, a rewritten one another size or modification/change time; a touched one only other
// times. Nanosecond times are used where the file system keeps them.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FileStamp&) const = default;
    // The same file of the same size, whatever its times: bytes of the same size written over it
    // in place are not seen.
    bool sameFile(const FileStamp& other) const {
        return exists == other.exists && device == other.device && inode == other.inode &&
               size == other.size;
    }
};

// The stamp of the file now at `path` (exists == false when there is none). One stat() call.
FileStamp StampOf(const std::string& path);

// A file opened for reading by offset. Reads at given offsets do not move a shared position, so
// one thread may read while another asks for the stamp.
class ImageFile {
public:
    // nullopt when the file cannot be opened or is not a regular file (a folder, a device, a
    // pipe: never read from, and a pipe is never waited on); `error` then says why.
    static std::optional<ImageFile> Open(const std::string& path, std::string& error);

    ImageFile(ImageFile&& other) noexcept;
    ImageFile& operator=(ImageFile&& other) noexcept;
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;
    ~ImageFile();

    // The stamp of the file as opened (taken when it was opened).
    const FileStamp& stamp() const { return stamp_; }
    std::int64_t size() const { return stamp_.size; }

    // Reads up to `bytes` bytes at `offset` into `out`; returns how many were read (fewer at the
    // end of the file), or -1 on a read error.
    std::int64_t readAt(std::int64_t offset, std::size_t bytes, std::byte* out) const;

    // The open descriptor, still owned by this file, for a library that reads through one.
    int descriptor() const { return descriptor_; }

private:
    ImageFile(int descriptor, FileStamp stamp) : descriptor_(descriptor), stamp_(stamp) {}

    int descriptor_ = -1;
    FileStamp stamp_;
};

}  // namespace vantor
