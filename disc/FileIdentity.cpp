/*
 * Makes one stat() result a comparable identity; a stat() that fails for whatever reason gives
 * exists == false.
 */
#include "disc/FileIdentity.h"

#include <sys/stat.h>

namespace vantor {

FileIdentity IdentityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {};
    }
    return {true, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size)};
}

}  // namespace vantor
