// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "disc/DiscSource.h"

namespace vantor::discfiles {

// One row of cd-info's track list: "  3: 00:09:10  000535 audio  ..." or
// "170: 00:12:00  000750 leadout ...": the row's sector number and its kind.
struct CdInfoRow {
    std::int64_t lsn = 0;
    std::string kind;
};

// Read by hand rather than with std::regex, whose code GCC 12 warns about at -O2.
inline std::optional<CdInfoRow> ReadCdInfoRow(std::string_view line) {
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto isWord = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
    };
    std::size_t at = 0;
    const auto skip = [&](auto is) {
        const std::size_t from = at;
        while (at < line.size() && is(line[at])) ++at;
        return at - from;
    };
    const auto literal = [&](std::string_view text) {
        if (line.substr(at, text.size()) != text)
            return false;
        at += text.size();
        return true;
    };
    skip(isSpace);
    if (skip(isDigit) == 0 || !literal(": "))
        return std::nullopt;
    for (int part = 0; part < 3; ++part) {
        if ((part > 0 && !literal(":")) || skip(isDigit) != 2)
            return std::nullopt;
    }
    if (skip(isSpace) == 0)
        return std::nullopt;
    const std::size_t lsnAt = at;
    if (skip(isDigit) == 0)
        return std::nullopt;
    const std::string lsn(line.substr(lsnAt, at - lsnAt));
    if (!literal(" "))
        return std::nullopt;
    const std::size_t kindAt = at;
    if (skip(isWord) == 0)
        return std::nullopt;
    return CdInfoRow{std::stoll(lsn), std::string(line.substr(kindAt, at - kindAt))};
}

// The audio disc that libcdio's cd-info (Debian's libcdio-utils, which tools/setup installs) sees
// in a BIN/CUE image, with positions counted from its first track as ours are. nullopt, with
// `problem` saying why, when cd-info is missing or reads no tracks. cd-info reads
// "<sheet name>.bin", so the sheet's one FILE must be named so.
inline std::optional<DiscLayout> CdInfoLayout(const std::string& cuePath, std::string& problem) {
    const std::string command =
        "cd-info --no-device-info --no-cddb --cue-file '" + cuePath + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        problem = "cannot start a shell for cd-info";
        return std::nullopt;
    }
    std::string output;
    char chunk[4096];
    while (std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe)) {
        output.append(chunk, got);
    }
    const int status = ::pclose(pipe);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        problem = "cd-info is not installed: run tools/setup (it is in Debian's libcdio-utils)";
        return std::nullopt;
    }

    DiscLayout layout;
    std::optional<std::int64_t> first;
    std::optional<std::int64_t> leadout;
    std::size_t at = 0;
    while (at < output.size()) {
        std::size_t end = output.find('\n', at);
        if (end == std::string::npos) {
            end = output.size();
        }
        const auto row = ReadCdInfoRow(std::string_view(output).substr(at, end - at));
        at = end + 1;
        if (!row) {
            continue;
        }
        if (row->kind == "leadout") {
            leadout = row->lsn;
        } else if (row->kind == "audio") {
            first = first.value_or(row->lsn);
            layout.trackStarts.push_back(row->lsn - *first);
        }
    }
    if (!first || !leadout) {
        problem = "cd-info found no audio track or no leadout in " + cuePath + ":\n" + output;
        return std::nullopt;
    }
    layout.endFrame = *leadout - *first;
    return layout;
}

}  // namespace vantor::discfiles
