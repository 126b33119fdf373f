// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "common/Outcome.h"

namespace vantor {

// The looked-up answers and covers, one file each per disc ID in one folder:
//   <disc ID>.json                      the service's answer as served
//   <disc ID>.<release ID>.front-250    the release's front cover (JPEG or PNG as served)
// Written whole through ReplaceFile (a reader never sees half a file), read only as regular
// files. Disc and release IDs must be checked (IsDiscId, IsUuid) before they come here.
class TitleCache {
public:
    // The most bytes of an answer and of a cover that are kept and read.
    static constexpr qint64 kLargestAnswer = 1 << 20;
    static constexpr qint64 kLargestCover = 2 << 20;

    // $XDG_CACHE_HOME/cd-vantor, XDG_CACHE_HOME being ~/.cache when unset or not absolute;
    // empty when there is no home folder either.
    static std::filesystem::path DefaultFolder();

    // Empty `folder`: nothing is kept.
    explicit TitleCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    struct Entry {
        QByteArray bytes;
        std::chrono::system_clock::time_point written;
    };
    // The kept answer; its problem when there is none, or it is not a regular file or too large.
    Outcome<Entry> answer(const std::string& discId) const;
    Status keepAnswer(const std::string& discId, const QByteArray& bytes) const;

    Outcome<Entry> cover(const std::string& discId, const std::string& releaseId) const;
    Status keepCover(const std::string& discId, const std::string& releaseId,
                     const QByteArray& bytes) const;
    std::filesystem::path coverPath(const std::string& discId, const std::string& releaseId) const;

    const std::filesystem::path& folder() const { return folder_; }

private:
    Outcome<Entry> read(const std::filesystem::path& path, qint64 limit) const;
    Status keep(const std::filesystem::path& path, const QByteArray& bytes) const;

    std::filesystem::path folder_;
};

}  // namespace vantor
