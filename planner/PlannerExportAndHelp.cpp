#include "planner/Planner.h"
#include "planner/PlannerTexts.h"
#include "planner/SpanfillExport.h"

namespace vantor {

void Planner::Command4Click() {
    if (!loaded())
        return;
    // A file that was not written is reported rather than opening a stale or missing one.
    if (!WriteSpanfillExport(exportPath_, form_->List1)) {
        const std::string where = exportPath_.empty() ? "spanfill.txt" : exportPath_;
        boxes_.show(kExportFailed + where + ".", kDefaultTitle);
        return;
    }
    viewer_.open(exportPath_);
}

void Planner::helpClick(int index) {
    if (index == 1) {
        boxes_.show(kPlannerHelp1, kDefaultTitle);
        boxes_.show(kPlannerHelp2, kDefaultTitle);
    } else if (index == 3) {
        abtClick();
    }
}

void Planner::abtClick() {
    boxes_.show(kPlannerAbout, "");
}

}  // namespace vantor
