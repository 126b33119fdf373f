#include "planner/PlannerTime.h"

#include <cmath>

#include "ui/NumberReading.h"

namespace vantor {

std::string PlannerTimeText(long long seconds) {
    // The magnitude is taken unsigned so that even the most negative count has one.
    const bool over = seconds < 0;
    const unsigned long long amount = over ? 0ULL - static_cast<unsigned long long>(seconds)
                                           : static_cast<unsigned long long>(seconds);
    const unsigned long long s = amount % 60;
    std::string text = over ? "-" : "";
    text += std::to_string(amount / 60);
    text += s < 10 ? ":0" : ":";
    text += std::to_string(s);
    return text;
}

PlannerTime ReadPlannerTime(std::string_view text) {
    PlannerTime time;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return time;
    time.m60 = LenientNumber(text.substr(0, colon)) * 60;
    time.s = LenientNumber(text.substr(colon + 1));
    const double total = time.seconds();
    time.valid = time.s <= 59 && std::isfinite(total) && std::fabs(total) <= kLargestPlannerSeconds;
    return time;
}

double RoundHalfEven(double value) {
    // std::round takes halves away from zero; a half lies between two neighbours, and the even one
    // is twice the rounded half of the value.
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2 * std::round(value / 2);
    return std::round(value);
}

}  // namespace vantor
