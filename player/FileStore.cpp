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

std::filesystem::path FileStore::filePath() const { return dataDir_ / kStoreName; }

bool FileStore::ReadStore() {
    storeLines_.clear();
    const std::filesystem::path path = filePath();
    { std::ofstream create(path, std::ios::app | std::ios::binary); }

    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;

    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        line.clear();
    }
    // Stopping for anything but the end of the file leaves lines unread: such a store is not
    // trusted for a rewrite.
    if (in.bad() || !in.eof()) return false;
    storeLines_ = std::move(lines);
    return true;
}

std::string FileStore::load(const std::string& key) {
    if (!ReadStore()) return "";
    return ListFor(storeLines_, key);
}

void FileStore::save(const std::string& key, const std::string& list) {
    if (!ReadStore()) return;

    const std::filesystem::path path = filePath();
    std::filesystem::path newPath = path;
    newPath += kNewSuffix;
    {
        std::ofstream out(newPath, std::ios::binary | std::ios::trunc);
        for (const std::string& line : WithListFirst(storeLines_, key, list)) {
            out << line << "\r\n";
        }
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(newPath, ignored);
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(newPath, path, error);
    if (error) std::filesystem::remove(newPath, error);
}

}  // namespace vantor
