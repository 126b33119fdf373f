// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>
#include <vector>

#include "planner/Planner.h"
#include "planner/PlannerTexts.h"
#include "planner/PlannerTime.h"

namespace vantor {

namespace {

// A track as one would type it in Text1: its length, then its title when it has one. Text1 holds
// one line, so the title's tabs and line breaks are spaces there.
std::string TypedEntryOf(const DiscTrack& track) {
    std::string entry = PlannerTimeText(track.seconds);
    if (track.title.empty())
        return entry;
    std::string title = track.title;
    for (char& c : title) {
        if (c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')
            c = ' ';
    }
    return entry + " " + title;
}

}  // namespace

void Planner::fromdiscClick() {
    if (!loaded())
        return;
    const std::vector<DiscTrack> tracks = disc_.tracks();
    if (tracks.empty()) {
        boxes_.show(kNoDiscToPlan, kDefaultTitle);
        return;
    }
    std::vector<std::string> entries;
    entries.reserve(tracks.size());
    for (const DiscTrack& track : tracks) entries.push_back(TypedEntryOf(track));
    addEntries(entries);
    form_->focusText1 = true;
}

}  // namespace vantor
