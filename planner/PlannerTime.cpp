// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/PlannerTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "ui/NumberReading.h"

namespace vantor {

namespace {

// The zero of every set of decimal digits Unicode has besides ASCII's (Unicode 15): each set is
// that code point and the nine after it.
constexpr std::array<char32_t, 67> kOtherDigitZeros = {
    0x660,   0x6F0,   0x7C0,   0x966,   0x9E6,   0xA66,   0xAE6,   0xB66,   0xBE6,   0xC66,
    0xCE6,   0xD66,   0xDE6,   0xE50,   0xED0,   0xF20,   0x1040,  0x1090,  0x17E0,  0x1810,
    0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,  0xA8D0,
    0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066, 0x110F0,
    0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0, 0x11950,
    0x11C50, 0x11D50, 0x11DA0, 0x11F50, 0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2,
    0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E4F0, 0x1E950, 0x1FBF0,
};

bool IsOtherDigit(char32_t c) {
    const auto* zero = std::upper_bound(kOtherDigitZeros.begin(), kOtherDigitZeros.end(), c);
    return zero != kOtherDigitZeros.begin() && c - *(zero - 1) < 10;
}

// Whether `text`, read as UTF-8, holds a digit of another script ("١:٣٠"). The lenient reading
// sees none of them, so such a time would read as 0:00 where the user typed another.
bool HoldsOtherDigits(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (length == 1 || i + length > text.size()) {
            ++i;
            continue;
        }
        char32_t c = lead & (0x7F >> length);
        bool whole = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            whole = whole && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (whole && IsOtherDigit(c))
            return true;
        i += whole ? length : 1;
    }
    return false;
}

}  // namespace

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
    // A minus sign read into either field would take time off the totals.
    time.valid = time.s <= 59 && !std::signbit(time.m60) && !std::signbit(time.s) &&
                 std::isfinite(total) && total <= kLargestPlannerSeconds && !HoldsOtherDigits(text);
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
