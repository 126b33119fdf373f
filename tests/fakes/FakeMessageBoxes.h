// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "ui/MessageBoxes.h"

namespace vantor {

// Records every box instead of showing it; each is "confirmed" at once.
class FakeMessageBoxes : public MessageBoxes {
public:
    struct Box {
        std::string text;
        std::string title;
        bool operator==(const Box&) const = default;
    };

    void show(const std::string& text, const std::string& title) override {
        shown.push_back({text, title});
        okDescriptions.push_back(okDescription());
    }

    std::vector<Box> shown;
    std::vector<std::string> okDescriptions;  // of each box shown, what its OK button said
};

}  // namespace vantor
