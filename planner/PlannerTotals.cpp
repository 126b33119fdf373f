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

// Fractional times are rounded as the sum is stored, halves to even, as whole-second totals are.
void Planner::addSeconds(double seconds) {
    UsedSeconds = static_cast<long long>(RoundHalfEven(static_cast<double>(UsedSeconds) + seconds));
    LeftSeconds = static_cast<long long>(RoundHalfEven(static_cast<double>(LeftSeconds) - seconds));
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
