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

std::filesystem::path TitleCache::DefaultFolder() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/') {
        return std::filesystem::path(cache) / "cd-vantor";
    }
    const std::filesystem::path home = HomeFolder(std::getenv("HOME"), UserDatabaseHome());
    return home.empty() ? home : home / ".cache" / "cd-vantor";
}

std::optional<TitleCache::Entry> TitleCache::read(const std::filesystem::path& path, qint64 limit,
                                                  std::string& why) const {
    if (folder_.empty()) {
        why = "no cache";
        return std::nullopt;
    }
    struct stat info {};
    const int descriptor = OpenRegularFile(path.string(), false, info, why);
    if (descriptor < 0) {
        return std::nullopt;
    }
    std::optional<Entry> entry;
    if (info.st_size > limit) {
        why = "it is larger than " + std::to_string(limit) + " bytes";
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
                break;
            }
            done += got;
        }
        if (done == bytes.size()) {
            const auto since = std::chrono::seconds(info.st_mtim.tv_sec) +
                               std::chrono::nanoseconds(info.st_mtim.tv_nsec);
            entry = Entry{
                bytes, std::chrono::system_clock::time_point(
                           std::chrono::duration_cast<std::chrono::system_clock::duration>(since))};
        } else {
            why = "it cannot be read whole";
        }
    }
    ::close(descriptor);
    return entry;
}

std::string TitleCache::keep(const std::filesystem::path& path, const QByteArray& bytes) const {
    if (folder_.empty()) {
        return "no cache";
    }
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        return "the folder cannot be made (" + error.message() + ")";
    }
    return ReplaceFile(path.string(),
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::optional<TitleCache::Entry> TitleCache::answer(const std::string& discId,
                                                    std::string& why) const {
    return read(folder_ / (discId + ".json"), kLargestAnswer, why);
}

std::string TitleCache::keepAnswer(const std::string& discId, const QByteArray& bytes) const {
    return keep(folder_ / (discId + ".json"), bytes);
}

std::filesystem::path TitleCache::coverPath(const std::string& discId,
                                            const std::string& releaseId) const {
    return folder_ / (discId + "." + releaseId + ".front-250");
}

std::optional<TitleCache::Entry> TitleCache::cover(const std::string& discId,
                                                   const std::string& releaseId,
                                                   std::string& why) const {
    return read(coverPath(discId, releaseId), kLargestCover, why);
}

std::string TitleCache::keepCover(const std::string& discId, const std::string& releaseId,
                                  const QByteArray& bytes) const {
    return keep(coverPath(discId, releaseId), bytes);
}

}  // namespace vantor
