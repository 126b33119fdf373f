// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/TitleCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include "files/HomeFolder.h"
#include "files/RegularFile.h"
#include "files/ReplaceFile.h"

namespace vantor {

// Keeps answers and covers as plain files and hands them back with the time they were written. The
// methods for answers and covers build a file name and leave the rest to read() and keep(), which
// deal with an empty folder and with file errors. Failures come back as a Problem, so a caller can
// go on without a cache. keep() checks no size: TitleLookup holds its downloads to the same limits
// that read() applies.
std::filesystem::path TitleCache::DefaultFolder() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/') {
        return std::filesystem::path(cache) / "cd-vantor";
    }
    const std::filesystem::path home = HomeFolder(std::getenv("HOME"), UserDatabaseHome());
    // An empty home is returned as it is: with ".cache" appended it would be a path relative to
    // the working directory, and read() and keep() would no longer see that there is no cache.
    return home.empty() ? home : home / ".cache" / "cd-vantor";
}

Outcome<TitleCache::Entry> TitleCache::read(const std::filesystem::path& path, qint64 limit) const {
    if (folder_.empty()) {
        return Problem{Failure::NotFound, "no cache"};
    }
    Outcome<OpenedFile> opened = OpenRegularFile(path.string(), false);
    if (!opened) {
        return Failed<Entry>(opened);
    }
    const int descriptor = opened->descriptor;
    const struct stat& info = opened->info;
    // Starts as the problem and is replaced only by a whole read, so an error or an early end of
    // the file needs no code of its own. A file of exactly `limit` bytes still passes; an empty
    // one gives an Entry without bytes.
    Outcome<Entry> entry = Problem{Failure::Unreadable, "it cannot be read whole"};
    if (info.st_size > limit) {
        entry = Problem{Failure::TooLarge, "it is larger than " + std::to_string(limit) + " bytes"};
    } else {
        QByteArray bytes(static_cast<qsizetype>(info.st_size), '\0');
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::read(descriptor, bytes.data() + done,
                                       static_cast<std::size_t>(bytes.size() - done));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                // Zero means the file ended before the size taken at opening, so `done` stays
                // short and the problem stands.
                break;
            }
            done += got;
        }
        if (done == bytes.size()) {
            const auto since = std::chrono::seconds(info.st_mtim.tv_sec) +
                               std::chrono::nanoseconds(info.st_mtim.tv_nsec);
            // The file's modification time serves as the time of writing, from which TitleLookup
            // reckons the answer's age. The cast is needed where the system clock ticks more
            // coarsely than nanoseconds.
            entry = Entry{
                bytes, std::chrono::system_clock::time_point(
                           std::chrono::duration_cast<std::chrono::system_clock::duration>(since))};
        }
    }
    ::close(descriptor);
    return entry;
}

Status TitleCache::keep(const std::filesystem::path& path, const QByteArray& bytes) const {
    if (folder_.empty()) {
        return Problem{Failure::NotFound, "no cache"};
    }
    std::error_code error;
    // Done at each write, as the folder may not exist yet; one that is already there is no error.
    std::filesystem::create_directories(folder_, error);
    if (error) {
        return Problem{FailureOfErrno(error.value()),
                       "the folder cannot be made (" + error.message() + ")"};
    }
    // The size is passed along because a cover may hold zero bytes, at which a plain C string
    // would end.
    return ReplaceFile(path.string(),
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

Outcome<TitleCache::Entry> TitleCache::answer(const std::string& discId) const {
    return read(folder_ / (discId + ".json"), kLargestAnswer);
}

Status TitleCache::keepAnswer(const std::string& discId, const QByteArray& bytes) const {
    return keep(folder_ / (discId + ".json"), bytes);
}

std::filesystem::path TitleCache::coverPath(const std::string& discId,
                                            const std::string& releaseId) const {
    // Checks nothing: without a folder this gives a relative name, which read() and keep() refuse
    // to use.
    return folder_ / (discId + "." + releaseId + ".front-250");
}

Outcome<TitleCache::Entry> TitleCache::cover(const std::string& discId,
                                             const std::string& releaseId) const {
    return read(coverPath(discId, releaseId), kLargestCover);
}

Status TitleCache::keepCover(const std::string& discId, const std::string& releaseId,
                             const QByteArray& bytes) const {
    return keep(coverPath(discId, releaseId), bytes);
}

}  // namespace vantor
