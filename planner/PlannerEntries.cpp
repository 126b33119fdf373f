#include <cmath>

#include "planner/Planner.h"
#include "planner/PlannerTexts.h"
#include "planner/PlannerTime.h"
#include "ui/NumberReading.h"

namespace vantor {

void Planner::Command1Click() {
    if (!loaded())
        return;
    std::string& text = form_->Text1;
    if (text.empty())
        return;
    // p: 1-based position of the first space, or length + 1 when there is none.
    const std::size_t space = text.find(' ');
    const std::size_t p = space == std::string::npos ? text.size() + 1 : space + 1;
    // No title typed (no space, or only a space at the end): the appended space and word become
    // the title, so a trailing space leaves one before "untitled".
    if (p >= text.size())
        text += " untitled";
    const std::string line = '\t' + text.substr(0, p - 1) + '\t' + text.substr(p);
    const PlannerTime time = ReadPlannerTime(std::string_view(text).substr(0, p));
    if (!time.valid) {
        boxes_.show(kInvalidTime, kDefaultTitle);
        return;
    }
    form_->List1.push_back(line);
    addSeconds(time.seconds());
    if (form_->delayChecked) {
        UsedSeconds += kDelaySeconds;
        LeftSeconds -= kDelaySeconds;
    }
    ShowTotals();
    text.clear();
    form_->focusText1 = true;
}

void Planner::Command3Click() {
    if (!loaded())
        return;
    std::vector<std::string>& list = form_->List1;
    const int index = form_->List1Index;
    if (index < 0 || index >= static_cast<int>(list.size()) || list[index].empty())
        return;
    list.erase(list.begin() + index);
    form_->List1Index = -1;
    RecountTotals();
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
