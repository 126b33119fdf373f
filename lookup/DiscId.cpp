// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/DiscId.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <algorithm>
#include <cstdio>

namespace vantor {

namespace {

// Turns a disc's table of contents into what a MusicBrainz lookup is asked with: the hashed disc
// ID and the decimal toc parameter. IdTocOf comes first: it checks the table, drops the data
// tracks at its end and picks the lead-out that fits. The two text builders check nothing again,
// so a table made by other means must keep the same rules. The last two functions judge a string
// by its length and characters alone.
constexpr int kMostTracks = 99;

}  // namespace

std::int64_t IdToc::length(int i) const {
    const auto at = static_cast<std::size_t>(i);
    // The last track has no next offset, so it runs to the lead-out: offsets 150 and 20000 with
    // lead-out 30000 give 19850 and 10000.
    return (at + 1 < offsets.size() ? offsets[at + 1] : leadout) - offsets[at];
}

std::optional<IdToc> IdTocOf(const DiscToc& toc) {
    if (toc.offsets.empty() || toc.data.size() != toc.offsets.size() ||
        toc.last - toc.first + 1 != toc.trackCount() || toc.first < 1 || toc.last > kMostTracks) {
        return std::nullopt;
    }
    int keep = toc.trackCount();
    while (keep > 0 && toc.data[static_cast<std::size_t>(keep - 1)]) {
        --keep;
    }
    if (keep == 0) {
        return std::nullopt;
    }
    IdToc id;
    id.first = toc.first;
    id.last = toc.first + keep - 1;
    id.offsets.assign(toc.offsets.begin(), toc.offsets.begin() + keep);
    id.data.assign(toc.data.begin(), toc.data.begin() + keep);
    // Once tracks are cut, the kept part ends where the audio does. Tracks 1 to 12 with only 12 as
    // data keep 11, so last is 11 and leadout is audioEnd.
    id.leadout = keep < toc.trackCount() ? toc.audioEnd : toc.leadout;
    // With less_equal, equal neighbours count as unsorted, so the offsets must strictly rise.
    if (id.offsets.front() < kLeadInSectors ||
        !std::is_sorted(id.offsets.begin(), id.offsets.end(), std::less_equal<>()) ||
        id.leadout <= id.offsets.back()) {
        return std::nullopt;
    }
    return id;
}

std::string MusicBrainzDiscId(const IdToc& toc) {
    char field[16];
    QByteArray text;
    std::snprintf(field, sizeof field, "%02X", toc.first);
    text += field;
    std::snprintf(field, sizeof field, "%02X", toc.last);
    text += field;
    std::snprintf(field, sizeof field, "%08X", static_cast<unsigned>(toc.leadout));
    text += field;
    for (int track = 1; track <= kMostTracks; ++track) {
        const int at = track - toc.first;
        // Slots go by track number, not by place in the list: with first at 2, track 1 gives at =
        // -1 and is hashed as 0.
        const std::int64_t offset =
            at >= 0 && at < toc.trackCount() ? toc.offsets[static_cast<std::size_t>(at)] : 0;
        std::snprintf(field, sizeof field, "%08X", static_cast<unsigned>(offset));
        text += field;
    }
    QByteArray id = QCryptographicHash::hash(text, QCryptographicHash::Sha1).toBase64();
    // The 20 hash bytes make 28 base64 characters, the last a '=' that becomes '-'.
    id.replace('+', '.').replace('/', '_').replace('=', '-');
    return id.toStdString();
}

std::string MusicBrainzTocParameter(const IdToc& toc) {
    std::string text = std::to_string(toc.first) + "+" + std::to_string(toc.last) + "+" +
                       std::to_string(toc.leadout);
    for (const std::int64_t offset : toc.offsets) {
        text += "+" + std::to_string(offset);
    }
    return text;
}

bool IsDiscId(const std::string& text) {
    return text.size() == 28 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
           });
}

bool IsUuid(const std::string& text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (dash ? c != '-' : !hex) {
            return false;
        }
    }
    return true;
}

}  // namespace vantor
