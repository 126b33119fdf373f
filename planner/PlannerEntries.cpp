// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "planner/ListLine.h"
#include "planner/Planner.h"
#include "planner/PlannerTexts.h"
#include "planner/PlannerTime.h"
#include "ui/NumberReading.h"

namespace vantor {

void Planner::Command1Click() {
    if (!loaded())
        return;
    if (form_->Text1.empty())
        return;
    const TypedEntry entry = ReadTypedEntry(form_->Text1);
    form_->focusText1 = true;
    if (!entry.time.valid) {
        form_->Text1 = entry.text;
        boxes_.show(kInvalidTime, kDefaultTitle);
        return;
    }
    rememberList();
    form_->List1.push_back(entry.line);
    // Recounted rather than added on, so the totals are the recount's to the second: a running
    // sum would count the delay after rounding a half-second time where the recount counts it
    // before.
    RecountTotals();
    form_->Text1.clear();
    form_->scrollTo = static_cast<int>(form_->List1.size()) - 1;
    updateUndo();
}

void Planner::Command3Click() {
    if (!loaded())
        return;
    form_->focusText1 = true;
    std::vector<std::string>& list = form_->List1;
    const int index = form_->List1Index;
    if (index < 0 || index >= static_cast<int>(list.size()) ||
        list[static_cast<std::size_t>(index)].empty())
        return;
    rememberList();
    list.erase(list.begin() + index);
    form_->List1Index = -1;
    RecountTotals();
    updateUndo();
}

void Planner::Command2Click() {
    if (!loaded())
        return;
    const std::string answer = input_.ask(kMaximumPrompt, kMaximumTitle, "");
    // Only a positive number of minutes whose seconds fit changes anything; Cancel, empty text,
    // letters, zero and negative answers leave the maximum, Label8 and the totals as they were.
    const std::optional<double> minutes = StrictNumber(answer);
    if (!minutes || !(*minutes > 0))
        return;
    const double seconds = RoundHalfEven(60 * *minutes);
    if (!std::isfinite(seconds) || seconds > kLargestPlannerSeconds)
        return;
    MaxSeconds = static_cast<long long>(seconds);
    form_->Label8 = answer;
    RecountTotals();
}

}  // namespace vantor
