// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantor {

// A kind of file a dialog offers: "Disc images" with {"*.cue", "*.toc", "*.nrg"}.
struct FileFilter {
    std::string name;
    std::vector<std::string> patterns;

    bool operator==(const FileFilter&) const = default;
};

// A modal dialog in which the user picks an existing file to open, so handlers that ask for one
// can be run without a display.
class FileDialog {
public:
    virtual ~FileDialog() = default;
    // The file chosen, or nothing after Cancel. The dialog opens on `start`: that file selected
    // in its folder when it exists, else the folder itself. Text files are offered first, every
    // file on request.
    virtual std::optional<std::string> openFile(const std::string& title,
                                                const std::string& start) = 0;
    // The same, offering the kinds of `filters` (the first shown first), then every file on
    // request. A dialog that cannot filter offers every file.
    virtual std::optional<std::string> openFiltered(const std::string& title,
                                                    const std::string& start,
                                                    const std::vector<FileFilter>& filters) {
        (void)filters;
        return openFile(title, start);
    }
};

}  // namespace vantor
