#include "player/FileStore.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>

#include "player/StoreLocation.h"
#include "player/StoreRecords.h"

namespace vantor {

namespace {

constexpr const char* kStoreName = "cd-vantor.dat";

// Why the store could not be created or read, found by trying again as the read does.
std::string WhyUnreadable(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file)
        return path.string() + " cannot be opened (" + std::strerror(errno) + ")";
    std::fclose(file);
    return path.string() + " cannot be read";
}

}  // namespace

FileStore::FileStore(std::filesystem::path dataDir, MessageBoxes* boxes)
    : dataDir_(std::move(dataDir)), boxes_(boxes) {}

std::filesystem::path FileStore::filePath() const {
    return dataDir_ / kStoreName;
}

bool FileStore::ReadStore() {
    storeLines_.clear();
    const std::filesystem::path path = filePath();
    { std::ofstream create(path, std::ios::app | std::ios::binary); }

    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;

    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        line.clear();
    }
    // Stopping for anything but the end of the file leaves lines unread: such a store is not
    // trusted for a rewrite.
    if (in.bad() || !in.eof())
        return false;
    storeLines_ = std::move(lines);
    return true;
}

std::string FileStore::load(const std::string& key) {
    if (!ReadStore())
        return "";
    return ListFor(storeLines_, key);
}

void FileStore::save(const std::string& key, const std::string& list) {
    if (const std::string why = MakePrivateFolder(dataDir_); !why.empty()) {
        ReportLostSave(why);
        return;
    }
    const std::filesystem::path path = filePath();
    if (!ReadStore()) {
        ReportLostSave(WhyUnreadable(path));
        return;
    }
    // A rename would replace a file marked read-only as readily as any other.
    std::error_code error;
    constexpr auto kWritable = std::filesystem::perms::owner_write |
                               std::filesystem::perms::group_write |
                               std::filesystem::perms::others_write;
    const auto permissions = std::filesystem::status(path, error).permissions();
    if (error) {
        ReportLostSave(path.string() + " cannot be examined (" + error.message() + ")");
        return;
    }
    if ((permissions & kWritable) == std::filesystem::perms::none) {
        ReportLostSave(path.string() + " is marked read-only");
        return;
    }
    if (const std::string why = WriteStore(WithListFirst(storeLines_, key, list)); !why.empty())
        ReportLostSave(why);
}

std::string FileStore::WriteStore(const std::vector<std::string>& lines) const {
    std::string content;
    for (const std::string& line : lines) content += line + "\r\n";
    const std::filesystem::path path = filePath();
    // The temporary file takes the store's permissions; commit() flushes it to the disk and
    // renames it over the store, or removes it after cancelWriting().
    QSaveFile file(QFile::decodeName(path.c_str()));
    if (file.open(QIODevice::WriteOnly)) {
        // commit() would rename a file whose buffered tail failed to reach the disk (a full
        // disk): such a write is caught here, by flushing first.
        if (file.write(content.data(), static_cast<qint64>(content.size())) !=
                static_cast<qint64>(content.size()) ||
            !file.flush()) {
            file.cancelWriting();
        }
        if (file.commit())
            return "";
    }
    return path.string() + " cannot be written (" + file.errorString().toStdString() + ")";
}

void FileStore::ReportLostSave(const std::string& reason) {
    if (!boxes_ || reported_)
        return;
    reported_ = true;
    boxes_->show("New play orders cannot be kept: " + reason + ".", kDefaultTitle);
}

}  // namespace vantor
