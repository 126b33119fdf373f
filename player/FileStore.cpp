// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/FileStore.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "files/RegularFile.h"
#include "files/ReplaceFile.h"
#include "player/StoreLocation.h"
#include "player/StoreLock.h"
#include "player/StoreRecords.h"

namespace vantor {

namespace {

constexpr const char* kStoreName = "cd-vantor.dat";
// Far beyond any store of play orders (a line is some tens of bytes); a bigger file is not read.
constexpr std::size_t kLargestStore = std::size_t{256} << 20;

// Splits the store's bytes into lines (CR LF or a bare LF; the last line may lack its end).
std::vector<std::string> LinesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Removes the new files that replacements of `target` killed before their rename left beside it.
// Only while holding the store's lock, when no save of another copy is under way.
void RemoveStrayFiles(const std::string& target) {
    const std::filesystem::path path(target);
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const std::string name = path.filename().string();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code ignored;
        if (IsReplacementName(name, entry.path().filename().string()) &&
            entry.is_regular_file(ignored) && !entry.is_symlink(ignored)) {
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

}  // namespace

FileStore::FileStore(std::filesystem::path dataDir, MessageBoxes* boxes)
    : dataDir_(std::move(dataDir)), boxes_(boxes) {}

std::filesystem::path FileStore::filePath() const {
    return dataDir_ / kStoreName;
}

Status FileStore::readStore() {
    storeLines_.clear();
    const Outcome<std::string> bytes = ReadRegularFile(filePath().string(), kLargestStore, true);
    if (!bytes) {
        return Failed<Done>(bytes);
    }
    storeLines_ = LinesOf(*bytes);
    return Done{};
}

std::string FileStore::load(const std::string& key) {
    if (!tidied_) {
        // Once a run, when no other copy is saving: what a killed save left is removed.
        const std::string target = ReplaceTargetOf(filePath().string()).path;
        StoreLock lock(target);
        if (lock.tryTake()) {
            RemoveStrayFiles(target);
            tidied_ = true;
        }
    }
    if (!readStore()) {
        return "";
    }
    return ListFor(storeLines_, key);
}

void FileStore::save(const std::string& key, const std::string& list) {
    // Said only once the lock is released: a box waits for its user, and another copy's save
    // would wait for it.
    if (const Status kept = write(key, list); !kept)
        reportLostSave(kept.reason());
}

Status FileStore::write(const std::string& key, const std::string& list) {
    if (Status made = MakePrivateFolder(dataDir_); !made) {
        return made;
    }
    const std::string path = filePath().string();
    const ReplaceTarget target = ReplaceTargetOf(path);
    const auto lost = [&](const Status& why) {
        return Problem{why.failure(),
                       (target.path == path ? path : path + " (a link to " + target.path + ")") +
                           ": " + why.reason()};
    };
    if (!target.replaceable) {
        return lost(target.replaceable);
    }
    StoreLock lock(target.path);
    if (const Status locked = lock.take(); !locked) {
        return lost(locked);
    }
    RemoveStrayFiles(target.path);
    tidied_ = true;
    if (const Status read = readStore(); !read) {
        return lost(Problem{read.failure(), "it cannot be read (" + read.reason() + ")"});
    }
    const std::vector<std::string> lines = WithListFirst(storeLines_, key, list);
    std::size_t size = 0;
    for (const std::string& line : lines) size += line.size() + 2;
    std::string content;
    content.reserve(size);
    for (const std::string& line : lines) {
        content += line;
        content += "\r\n";
    }
    if (const Status replaced = ReplaceFile(path, content); !replaced) {
        return lost(replaced);
    }
    return Done{};
}

void FileStore::reportLostSave(const std::string& reason) {
    if (!boxes_ || reported_)
        return;
    reported_ = true;
    boxes_->show("New play orders cannot be kept: " + reason + ".", kDefaultTitle);
}

}  // namespace vantor
