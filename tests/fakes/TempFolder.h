// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// A fresh empty folder of its own under the system's temporary folder, removed with everything in
// it afterwards (even when a test has taken its write permission away).
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantor-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of `name` in the folder.
    std::string path(std::string_view name) const { return (path_ / name).string(); }

    // Writes `bytes` exactly as given to `name` in the folder, replacing what was there.
    void write(std::string_view name, std::string_view bytes) const {
        std::ofstream(path(name), std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void write(std::string_view name, const std::vector<std::byte>& bytes) const {
        std::ofstream(path(name), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // Writes beside the file and renames over it, as a program saving a new version does: the
    // file at `name` is then another file (another inode).
    template <class Content>
    void replace(std::string_view name, const Content& content) const {
        const std::string fresh = std::string(name) + ".new";
        write(fresh, content);
        std::filesystem::rename(path(fresh), path(name));
    }

    // The bytes of `name` in the folder; empty when it cannot be read.
    std::string read(std::string_view name) const {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(std::string_view name) const { return std::filesystem::exists(path_ / name); }

private:
    std::filesystem::path path_;
};

}  // namespace vantor
