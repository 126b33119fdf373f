// SPDX-License-Identifier: GPL-3.0-or-later
#include "disc/DiscSelection.h"

#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "disc/CdioDisc.h"
#include "disc/ImageDisc.h"
#include "disc/PrintableText.h"

namespace vantor {

namespace {

bool EndsWith(std::string_view path, std::string_view extension) {
    if (path.size() < extension.size()) {
        return false;
    }
    // Only the path's end is lowered, so `extension` must be lower case: "/a/X.CUE" gives ".cue".
    std::string suffix(path.substr(path.size() - extension.size()));
    for (char& c : suffix) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return suffix == extension;
}

bool EndsWithCue(std::string_view path) {
    return EndsWith(path, ".cue");
}

}  // namespace

std::unique_ptr<DiscSource> OpenDiscSource(const char* drive) {
    InstallCdioLogHandler();
    const std::string path = drive ? drive : "";
    if (path.empty()) {
        return std::make_unique<CdioDisc>("");
    }
    if (EndsWith(path, ".nrg")) {
        return std::make_unique<CdioDisc>(path, CdioDisc::Kind::Image);
    }
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // A folder is no drive either: the image says so, and becomes one should a sheet take its
    // place. Nor is a name that ends in a slash, which only a folder's may: the image says what
    // is there instead ("basic.cue/" of a file basic.cue).
    if (EndsWithCue(path) || EndsWith(path, ".toc") || path.back() == '/' ||
        std::filesystem::is_regular_file(status) || std::filesystem::is_directory(status)) {
        return std::make_unique<ImageDisc>(path);
    }
    if (!std::filesystem::exists(status)) {
        std::cerr << "cd-vantor: the drive \"" << PrintableText(path)
                  << "\" does not exist; no disc until it does" << std::endl;
    }
    return std::make_unique<CdioDisc>(path);
}

}  // namespace vantor
