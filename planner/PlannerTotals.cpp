// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/ListLine.h"
#include "planner/Planner.h"
#include "planner/PlannerTexts.h"
#include "planner/PlannerTime.h"

namespace vantor {

void Planner::ShowTotals() {
    if (!loaded())
        return;
    form_->Label7 = PlannerTimeText(LeftSeconds);
    form_->Label5 = PlannerTimeText(UsedSeconds);
}

// A fractional time is rounded once, halves to even, and that whole number moves both totals:
// rounding each sum on its own would part them by a second whenever the maximum is odd.
void Planner::addSeconds(double seconds) {
    const auto whole = static_cast<long long>(RoundHalfEven(seconds));
    UsedSeconds += whole;
    LeftSeconds -= whole;
}

void Planner::RecountTotals() {
    if (!loaded())
        return;
    UsedSeconds = 0;
    LeftSeconds = MaxSeconds;
    for (const std::string& line : form_->List1) {
        // The delay counts for every track, the first included, and before its time is read.
        if (form_->delayChecked) {
            UsedSeconds += kDelaySeconds;
            LeftSeconds -= kDelaySeconds;
        }
        const PlannerTime time = ReadListLineTime(line);
        if (!time.valid) {
            boxes_.show(kInvalidTime, kDefaultTitle);
            return;
        }
        addSeconds(time.seconds());
        ShowTotals();
    }
    // Also for an empty list, whose labels would otherwise keep the totals of lines now gone.
    ShowTotals();
}

void Planner::delayClick() {
    if (!loaded())
        return;
    form_->delayChecked = !form_->delayChecked;
    RecountTotals();
}

}  // namespace vantor
