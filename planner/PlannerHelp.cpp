// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/Planner.h"
#include "planner/PlannerTexts.h"

namespace vantor {

// Shows the planner's fixed help texts: index 1 gives both help boxes in turn, 3 the about box,
// any other index nothing.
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
