// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the store of play lists must keep on a real file: load, save, load again. The input's
// first line is the disc's key (up to its first space) and then the list to save under it, from
// that space on; the rest is the store file as found. What was saved must read back, every other
// line must survive byte for byte, a second identical save must change nothing, and nothing may be
// left beside the store.

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "Property.h"
#include "player/FileStore.h"

namespace vantor::fuzz {

namespace storefile {

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The store's lines as its format defines them: ended by LF, one CR before it dropped, a last
// line without an end still a line.
inline std::vector<std::string> StoreLines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
    }
    return lines;
}

inline bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace storefile

// Runs `input` on a store in `folder`, which holds nothing else.
inline void CheckStoreFile(std::string_view input, const std::filesystem::path& folder,
                           Broken& broken) {
    using namespace storefile;
    const std::size_t firstEnd = input.find('\n');
    if (firstEnd == std::string_view::npos) {
        return;
    }
    // A key as the device gives it ("mm:ss:ff", with more minute digits past 99 minutes) has no
    // spaces and no line ends; a list begins with a space.
    const std::string_view first = input.substr(0, firstEnd);
    const std::size_t space = std::min(first.find(' '), first.size());
    std::string key(first.substr(0, space));
    const std::string list(first.substr(space));
    std::replace(key.begin(), key.end(), '\r', '0');
    if (key.empty()) {
        return;
    }
    const std::string_view content = input.substr(firstEnd + 1);

    FileStore store(folder);
    const std::filesystem::path path = store.filePath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    store.load(key);
    FUZZ_PROPERTY(broken, ReadAll(path) == content);  // a load writes nothing

    store.save(key, list);
    const std::string saved = ReadAll(path);
    FUZZ_PROPERTY(broken, store.load(key) == list);

    // The saved line first, then the other lines in their order, none changed, each ended by
    // CR LF. Only lines of this key may go.
    const std::vector<std::string> before = StoreLines(content);
    const std::vector<std::string> after = StoreLines(saved);
    if (!FUZZ_PROPERTY(broken, !after.empty())) {
        return;
    }
    FUZZ_PROPERTY(broken, after.front() == key + list);
    std::size_t kept = 1;
    for (const std::string& line : before) {
        if (kept < after.size() && after[kept] == line) {
            ++kept;
        } else {
            FUZZ_PROPERTY(broken, StartsWith(line, key));
        }
    }
    FUZZ_PROPERTY(broken, kept == after.size());
    std::string written;
    for (const std::string& line : after) {
        written += line + "\r\n";
    }
    FUZZ_PROPERTY(broken, saved == written);

    store.save(key, list);
    FUZZ_PROPERTY(broken, ReadAll(path) == saved);
    FUZZ_PROPERTY(broken, std::distance(std::filesystem::directory_iterator(folder),
                                        std::filesystem::directory_iterator()) == 1);
}

}  // namespace vantor::fuzz
