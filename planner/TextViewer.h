// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vantor {

// Opens a text file for the user to read or print, without waiting for the viewer to finish.
class TextViewer {
public:
    virtual ~TextViewer() = default;
    virtual void open(const std::string& path) = 0;
};

}  // namespace vantor
