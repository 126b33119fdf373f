// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantor {

// One published release a disc may be, as the user is offered it; any field may be empty.
struct ReleaseEntry {
    std::string title;
    std::string artist;
    std::string date;
    std::string country;
    std::string medium;  // "2 of 3" for the second disc of three
    std::string format;  // "CD", "Enhanced CD", ...

    bool operator==(const ReleaseEntry&) const = default;
};

// The modal list of releases that match the disc, from which the user picks the one its titles
// come from, or no titles at all; behind an interface so handlers that ask run without a display.
class ReleaseChooser {
public:
    static constexpr int kNoTitles = -1;

    virtual ~ReleaseChooser() = default;
    // Shows `releases` with the one at `current` (or kNoTitles) selected and waits. The index
    // picked, kNoTitles, or nullopt when the user closed the list without a choice.
    virtual std::optional<int> choose(const std::vector<ReleaseEntry>& releases, int current) = 0;
};

}  // namespace vantor
