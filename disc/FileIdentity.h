#pragma once

#include <cstdint>
#include <string>

namespace vantor {

// What tells one file from another without reading it: where it lives (device and inode) and
// how long it is. A time stamp alone is no change (a touch, or the same bytes copied over in
// place); new bytes of the same length written in place are not seen.
struct FileIdentity {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file now at `path` (exists == false when there is none). One stat() call.
FileIdentity IdentityOf(const std::string& path);

}  // namespace vantor
