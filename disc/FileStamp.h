// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

struct stat;

namespace vantor {

// What is known of one version of a file without reading it. A replaced file has another device
// and inode, a rewritten one another size or modification/change time; a touched one only other
// times. Nanosecond times are used where the file system keeps them.
//
// An image's files are watched by their stamps: any difference is a reason to look at the image
// again, and only another file (sameFile() false) or what the image then describes can make it
// another disc. So a touch, or the same bytes copied over in place, is no change; new bytes of the
// same size written in place are not seen.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    bool operator==(const FileStamp&) const = default;
    // The same file of the same size, whatever its times.
    bool sameFile(const FileStamp& other) const {
        return exists == other.exists && device == other.device && inode == other.inode &&
               size == other.size;
    }
};

// The stamp of the file now at `path` (exists == false when there is none). One stat() call.
FileStamp StampOf(const std::string& path);
// The stamp `info` describes (from stat() or fstat()).
FileStamp StampFromStat(const struct stat& info);

}  // namespace vantor
