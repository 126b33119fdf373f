// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "disc/FileWatch.h"

namespace vantor {

// A file watch that tells what the test says: changed() is `changes` until a look takes it.
// Shared state stays with the test when the watch is handed to its owner.
class FakeFileWatch : public FileWatch {
public:
    struct State {
        bool changes = false;
        std::vector<std::string> watched;  // as the last watch() gave them
        int looks = 0;
    };

    explicit FakeFileWatch(State& state) : state_(state) {}

    void watch(const std::vector<std::string>& paths) override { state_.watched = paths; }
    bool changed() override {
        ++state_.looks;
        return std::exchange(state_.changes, false);
    }

private:
    State& state_;
};

}  // namespace vantor
