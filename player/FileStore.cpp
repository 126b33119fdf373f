#include "player/FileStore.h"

#include <fstream>
#include <system_error>
#include <utility>

#include "player/StoreRecords.h"

namespace vantor {

namespace {

constexpr const char* kStoreName = "cd-vantor.dat";
constexpr const char* kNewSuffix = ".new";

}  // namespace

FileStore::FileStore(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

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
    if (!ReadStore())
        return;

    const std::filesystem::path path = filePath();
    // A rename would replace a file marked read-only as readily as any other.
    std::error_code error;
    constexpr auto kWritable = std::filesystem::perms::owner_write |
                               std::filesystem::perms::group_write |
                               std::filesystem::perms::others_write;
    const auto permissions = std::filesystem::status(path, error).permissions();
    if (error || (permissions & kWritable) == std::filesystem::perms::none)
        return;

    std::filesystem::path newPath = path;
    newPath += kNewSuffix;
    const auto discardNew = [&newPath] {
        std::error_code ignored;
        if (std::filesystem::is_regular_file(newPath, ignored)) {
            std::filesystem::remove(newPath, ignored);
        }
    };
    {
        std::ofstream out(newPath, std::ios::binary | std::ios::trunc);
        for (const std::string& line : WithListFirst(storeLines_, key, list)) {
            out << line << "\r\n";
        }
        out.close();
        if (!out) {
            discardNew();
            return;
        }
    }
    std::filesystem::permissions(newPath, permissions, error);  // the store keeps its own
    std::filesystem::rename(newPath, path, error);
    if (error)
        discardNew();
}

}  // namespace vantor
