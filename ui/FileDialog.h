#pragma once

#include <optional>
#include <string>

namespace vantor {

// A modal dialog in which the user picks an existing file to open, so handlers that ask for one
// can be run without a display.
class FileDialog {
public:
    virtual ~FileDialog() = default;
    // The file chosen, or nothing after Cancel. The dialog opens on `start`: that file selected
    // in its folder when it exists, else the folder itself.
    virtual std::optional<std::string> openFile(const std::string& title,
                                                const std::string& start) = 0;
};

}  // namespace vantor
