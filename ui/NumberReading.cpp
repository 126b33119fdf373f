// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/NumberReading.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace vantor {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Length of the decimal number at the start of `text`: [+-] digits [. digits] [e [+-] digits],
// with at least one digit before the exponent. 0 when the text does not start with one.
std::size_t NumericPrefixLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    const auto skipDigits = [&] {
        for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    };
    skipDigits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        skipDigits();
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

// Converts a text that NumericPrefixLength accepted whole. No value when the number is beyond
// what a double holds (such as "1e999"): no reply or caption of the player is like that.
std::optional<double> ConvertNumber(std::string_view number) {
    const bool negative = number.front() == '-';
    if (number.front() == '+' || number.front() == '-')
        number.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc())
        return std::nullopt;
    return negative ? -value : value;
}

// What the lenient reading makes of a prefix that ConvertNumber cannot hold: too large in size
// reads as infinity (so a caller that checks for a finite value can refuse it), too small as 0.
double OutOfRange(std::string_view number) {
    const bool negative = number.front() == '-';
    // The power of ten of the first significant digit decides which way the number left the range.
    long long power = 0;
    bool seenPoint = false;
    bool significant = false;
    std::size_t i = number.front() == '+' || number.front() == '-' ? 1 : 0;
    for (; i < number.size() && (IsDigit(number[i]) || number[i] == '.'); ++i) {
        if (number[i] == '.') {
            seenPoint = true;
        } else if (!significant && number[i] != '0') {
            significant = true;
            if (seenPoint)
                --power;
        } else if (significant && !seenPoint) {
            ++power;
        } else if (!significant && seenPoint) {
            --power;
        }
    }
    if (i < number.size()) {  // an exponent: at most a few hundred digits matter, so cap them
        long long exponent = 0;
        std::size_t j = i + 1;
        const bool down = j < number.size() && number[j] == '-';
        if (j < number.size() && (number[j] == '+' || number[j] == '-'))
            ++j;
        for (; j < number.size(); ++j)
            exponent = std::min(exponent * 10 + (number[j] - '0'), 100000LL);
        power += down ? -exponent : exponent;
    }
    if (power < 0)
        return 0;
    return negative ? -HUGE_VAL : HUGE_VAL;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<double> StrictNumber(std::string_view text) {
    text = TrimBlanks(text);
    const std::size_t length = NumericPrefixLength(text);
    if (length == 0 || length != text.size())
        return std::nullopt;
    return ConvertNumber(text);
}

double LenientNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    const std::size_t length = NumericPrefixLength(text);
    if (length == 0)
        return 0;
    const std::string_view number = text.substr(0, length);
    if (const auto value = ConvertNumber(number))
        return *value;
    return OutOfRange(number);
}

std::string NumberText(double value) {
    if (value == 0)
        return "0";  // also for -0
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace vantor
