// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/Planner.h"
#include "planner/PlannerTexts.h"

namespace vantor {

Planner::Planner(const PlannerDialogs& dialogs, std::string exportPath, const DiscTracks& disc)
    : boxes_(dialogs.boxes),
      input_(dialogs.input),
      questions_(dialogs.questions),
      files_(dialogs.files),
      suggestions_(dialogs.suggestions),
      viewer_(dialogs.viewer),
      work_(dialogs.work),
      disc_(disc),
      exportPath_(std::move(exportPath)) {}

void Planner::open() {
    boxes_.show(kPlannerIntro, kDefaultTitle);
    if (!loaded())
        Load();
    form_->focusText1 = true;
}

void Planner::Load() {
    form_.emplace();
    MaxSeconds = 2700;
    LeftSeconds = 2700;
    undo_.clear();
    saved_.clear();
    // UsedSeconds is counted again rather than kept from the last opening: the list starts
    // empty, so anything else would show a total the list does not have.
    RecountTotals();
}

bool Planner::QueryUnload() {
    if (!loaded())
        return true;
    return keepUnsavedEntries(kSaveBeforeClosing);
}

void Planner::Unload() {
    form_.reset();
    undo_.clear();
}

}  // namespace vantor
