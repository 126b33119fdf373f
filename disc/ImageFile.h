// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/Outcome.h"
#include "disc/FileStamp.h"

namespace vantor {

// The path of the file `name` that the image at `imagePath` names: a relative name is relative to
// the image's folder. Absolute and without "." or ".." steps.
std::string PathNamedBy(const std::string& imagePath, const std::string& name);

// A file opened for reading by offset. Reads at given offsets do not move a shared position, so
// one thread may read while another asks for the stamp.
class ImageFile {
public:
    // Why not when the file cannot be opened or is not a regular file (a folder, a device, a
    // pipe, a socket: never read from, and nothing is waited on; see OpenRegularFile).
    static Outcome<ImageFile> Open(const std::string& path);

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
