#include "planner/Planner.h"
#include "planner/PlannerTexts.h"

namespace vantor {

Planner::Planner(MessageBoxes& boxes, InputBox& input, TextViewer& viewer, std::string exportPath)
    : boxes_(boxes), input_(input), viewer_(viewer), exportPath_(std::move(exportPath)) {}

void Planner::Open() {
    boxes_.show(kPlannerIntro, kDefaultTitle);
    if (!loaded())
        Load();
    form_->focusText1 = true;
}

void Planner::Load() {
    form_.emplace();
    MaxSeconds = 2700;
    LeftSeconds = 2700;
    ShowTotals();
}

void Planner::Unload() {
    form_.reset();
}

}  // namespace vantor
