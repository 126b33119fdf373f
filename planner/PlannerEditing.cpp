// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "planner/ListLine.h"
#include "planner/Planner.h"

namespace vantor {

// Edits the track list and takes edits back. A change first puts a copy of the whole list on the
// undo stack, then alters List1, recounts the totals and updates undoEnabled. The copy must come
// first, or Undo would bring back the changed list. A full stack drops its oldest state.
void Planner::rememberList() {
    if (undo_.size() == kUndoSteps)
        undo_.erase(undo_.begin());
    undo_.push_back(form_->List1);
}

void Planner::updateUndo() {
    form_->undoEnabled = !undo_.empty();
}

void Planner::replaceList(std::vector<std::string> lines) {
    rememberList();
    form_->List1 = std::move(lines);
    form_->List1Index = -1;
    RecountTotals();
    updateUndo();
}

void Planner::undoClick() {
    if (!loaded() || undo_.empty())
        return;
    form_->List1 = std::move(undo_.back());
    undo_.pop_back();
    form_->List1Index = -1;
    // The stack holds no maximum or delay option, so the totals are counted with their present
    // values.
    RecountTotals();
    updateUndo();
}

void Planner::moveEntry(int from, int to) {
    std::vector<std::string>& list = form_->List1;
    const int count = static_cast<int>(list.size());
    // Refused before rememberList, so no undo step is used up; with nothing selected, `from` is -1
    // and ends here.
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    rememberList();
    const auto first = list.begin();
    if (from < to) {
        // A B C D with 1 to 3 becomes A C D B.
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
    form_->List1Index = to;
    form_->scrollTo = to;
    RecountTotals();
    updateUndo();
}

void Planner::moveupClick() {
    if (loaded())
        moveEntry(form_->List1Index, form_->List1Index - 1);
}

void Planner::movedownClick() {
    if (loaded())
        moveEntry(form_->List1Index, form_->List1Index + 1);
}

void Planner::List1Drop(int from, int to) {
    if (loaded())
        moveEntry(from, to);
}

void Planner::List1DeleteKey() {
    Command3Click();
}

void Planner::addEntries(const std::vector<std::string>& entries) {
    if (!loaded())
        return;
    std::vector<std::string> lines = form_->List1;
    std::vector<std::string> leftOut;
    for (const std::string& typed : entries) {
        const TypedEntry entry = ReadTypedEntry(typed);
        if (entry.time.valid) {
            lines.push_back(entry.line);
        } else {
            leftOut.push_back(typed);
        }
    }
    // Lines are only appended above, so equal sizes mean no entry was valid and Undo gets no step.
    if (lines.size() > form_->List1.size()) {
        replaceList(std::move(lines));
        form_->scrollTo = static_cast<int>(form_->List1.size()) - 1;
    }
    showLeftOut(leftOut);
}

}  // namespace vantor
