#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <optional>
#include <regex>
#include <string>

#include "disc/DiscSource.h"

namespace vantor::discfiles {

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

    // "  3: 00:09:10  000535 audio  ..." and "170: 00:12:00  000750 leadout ..."
    const std::regex row(R"(^\s*(\d+): \d\d:\d\d:\d\d\s+(\d+) (\w+))");
    DiscLayout layout;
    std::optional<std::int64_t> first;
    std::optional<std::int64_t> leadout;
    std::size_t at = 0;
    while (at < output.size()) {
        std::size_t end = output.find('\n', at);
        if (end == std::string::npos) {
            end = output.size();
        }
        const std::string line = output.substr(at, end - at);
        at = end + 1;
        std::smatch match;
        if (!std::regex_search(line, match, row)) {
            continue;
        }
        const std::int64_t lsn = std::stoll(match[2]);
        if (match[3] == "leadout") {
            leadout = lsn;
        } else if (match[3] == "audio") {
            first = first.value_or(lsn);
            layout.trackStarts.push_back(lsn - *first);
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
