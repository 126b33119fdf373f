// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace vantor {

// The largest number of seconds a typed time or the maximum may hold. Totals are kept in 64 bits,
// so no sum of such times can overflow.
inline constexpr double kLargestPlannerSeconds = 2147483647.0;

// m:ss of a number of seconds: 0 gives "0:00", 125 "2:05", 2700 "45:00". A negative count (an
// over-full side) is a minus sign and m:ss of the amount over: -65 gives "-1:05".
std::string PlannerTimeText(long long seconds);

// A time read from text such as "2:04 " (minutes, a colon, seconds, then the character after the
// time). Minutes and seconds are read leniently, so "x:10 " gives 0 minutes and 10 seconds.
struct PlannerTime {
    double m60 = 0;  // the minutes, in seconds
    double s = 0;    // the seconds
    bool valid = false;
    double seconds() const { return m60 + s; }
};

// Invalid when there is no colon, the seconds are above 59, either field reads negative ("-1:00"),
// the text holds digits of another script ("١:٣٠", which the lenient reading would take as 0:00),
// or the time does not fit in kLargestPlannerSeconds.
PlannerTime ReadPlannerTime(std::string_view text);

// Rounds to the nearest whole number, halves to even (2.5 gives 2, 3.5 gives 4).
double RoundHalfEven(double value);

}  // namespace vantor
